#pragma once

#include <QtGlobal>

// What the Receive window receives (-1 before the first receive, 0 after a
// close). Held here until the MIDI layer's own global takes its place.
namespace MIDI_Module {
extern qint64 Receive_TYPE;
}
