#pragma once

#include "midi/MidiSession.h"

// A MIDI session a test makes and installs over the one it runs on, where
// the program starts again in the middle of the test: a start finds the
// ports, names and input state as a new run would. The session installed
// before comes back when it goes.
struct OwnMidiSession {
    MidiSession midi;
    MidiSession::Installed installed{midi};
};
