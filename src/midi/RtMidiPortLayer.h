#pragma once

#include "midi/MidiPortLayer.h"

#include <memory>

// The port layer over the system's MIDI services (RtMidi: CoreMIDI, the
// Windows MIDI interface, JACK when a JACK server runs, else ALSA). With no
// MIDI system at all it still comes up, with no ports.
std::unique_ptr<MidiPortLayer> makeRtMidiPortLayer(const QString &clientName);
