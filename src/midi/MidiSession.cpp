#include "midi/MidiSession.h"

#include "midi/MIDITimerSet.h"

MidiSession::MidiSession() = default;

MidiSession::~MidiSession()
{
    // Ports first: nothing may arrive while the rest is taken down. A
    // layer whose MIDI system ended unseen is not closed (it cannot be).
    if (layer)
        layer->systemEnded();
    layer.reset();
    endedLayers.clear();
    connection.reset();
    timers.reset();
    updates.reset();
}
