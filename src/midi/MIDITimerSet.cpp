/*
 * Turns a call of the session's armTimer hook into a later MIDI_Module::runTimer(). The MIDITimer
 * value doubles as the index into timers_, so enum and array must grow together.
 */
#include "midi/MIDITimerSet.h"

#include "midi/MIDI_Module.h"
void MIDITimerSet::install()
{
    uninstall();
    MidiSession::current().timers = std::make_unique<MIDITimerSet>();
}

void MIDITimerSet::uninstall()
{
    MidiSession::current().timers.reset();
}

MIDITimerSet::MIDITimerSet(QObject *parent) : QObject(parent), session_(MidiSession::current())
{
    for (size_t i = 0; i < timers_.size(); ++i) {
        const auto which = static_cast<MIDITimer>(i);
        QTimer &t = timers_[i];
        t.setSingleShot(true);
        t.setInterval(MIDI_Module::timerPeriod(which));
        connect(&t, &QTimer::timeout, this, [which] { MIDI_Module::runTimer(which); });
    }
    session_.hooks.armTimer = [this](MIDITimer t) { arm(t); };
    session_.armOwner = this;
}

MIDITimerSet::~MIDITimerSet()
{
    // A set made later has taken over the hook, which must then survive this one's end.
    if (session_.armOwner != this)
        return;
    session_.armOwner = nullptr;
    session_.hooks.armTimer = nullptr;
}

void MIDITimerSet::arm(MIDITimer t)
{
    // Arming a running timer restarts its wait, so a quick burst ends in one run.
    timer(t).start();
}
