#pragma once

#include "midi/MidiPortLayer.h"

#include <memory>
#include <vector>

class JackServerWatch;

// The port layer over the system's MIDI services (RtMidi: CoreMIDI, the
// Windows MIDI interface, JACK when a JACK server runs, else ALSA). With no
// MIDI system at all it still comes up, with no ports. On JACK it keeps a
// client of the server only for each port that is open, and hears the
// server's end and lists its ports through the watch it is given: the
// layers of one session share one (MIDI_Port_Module::makeSystemLayer), so
// a layer made anew adds no client. Without one it has a watch of its own.
// Made while no JACK server runs, it is on the system's own services or on
// none, and the watch looks for a server that starts later.
std::unique_ptr<MidiPortLayer> makeRtMidiPortLayer(const QString &clientName,
                                                   std::shared_ptr<JackServerWatch> watch);
std::unique_ptr<MidiPortLayer> makeRtMidiPortLayer(const QString &clientName);
// A watch for the layers that are to share one.
std::shared_ptr<JackServerWatch> makeJackServerWatch();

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

// The library's ring of the JACK output of a layer that makeRtMidiPortLayer
// made (see JackOutputRoom.h): what it takes when empty and what it holds
// now, in bytes, for a test that checks the room against the installed
// library. Zero for any other layer, or with no JACK output open.
struct RtMidiOutputRing {
    size_t room = 0;
    size_t holds = 0;
};
RtMidiOutputRing rtMidiOutputRing(MidiPortLayer &layer);
