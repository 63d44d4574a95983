#pragma once

#include <QByteArray>

// Editor-wide flags and the SysEx header every built message begins with.
namespace Declarations {

// F0 10 58: manufacturer and instrument bytes of every message we build.
extern QByteArray QHEAD;
// True while code fills controls from received or loaded data; change
// handlers then return at once so nothing is echoed to the instrument.
extern bool GONOT;
// Selects the macOS or the Windows MIDI routine; one port layer serves both here.
extern bool MACX;

void reset();

} // namespace Declarations
