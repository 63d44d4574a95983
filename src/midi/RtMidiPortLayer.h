#pragma once

#include "midi/MidiPortLayer.h"

#include <memory>
#include <vector>

// The port layer over the system's MIDI services (RtMidi: CoreMIDI, the
// Windows MIDI interface, JACK when a JACK server runs, else ALSA). With no
// MIDI system at all it still comes up, with no ports.
std::unique_ptr<MidiPortLayer> makeRtMidiPortLayer(const QString &clientName);

// What the MIDI library is handed for an input of a layer that
// makeRtMidiPortLayer made: the function it calls on its own thread with
// each buffer, and the context it passes along. A test hands the layer
// bytes through it as the library would, with no MIDI system at all. Both
// are null for any other layer.
struct RtMidiInputCallback {
    void (*call)(double, std::vector<unsigned char> *, void *) = nullptr;
    void *context = nullptr;
};
RtMidiInputCallback rtMidiInputCallback(MidiPortLayer &layer, MidiInputRole role);
