#include "midi/MidiSession.h"

#include "midi/MIDITimerSet.h"

MidiSession::MidiSession() = default;

MidiSession::~MidiSession()
{
    // Ports first: nothing may arrive while the rest is taken down.
    layer.reset();
    delete connection.data();
    delete timers.data();
    delete updates.data();
}
