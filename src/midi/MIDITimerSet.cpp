#include "midi/MIDITimerSet.h"

#include "midi/MIDI_Module.h"

MIDITimerSet::MIDITimerSet(QObject *parent) : QObject(parent)
{
    for (size_t i = 0; i < timers_.size(); ++i) {
        const auto which = static_cast<MIDITimer>(i);
        QTimer &t = timers_[i];
        t.setSingleShot(true);
        t.setInterval(MIDI_Module::timerPeriod(which));
        connect(&t, &QTimer::timeout, this, [which] { MIDI_Module::runTimer(which); });
    }
    MIDI_Module::hooks().armTimer = [this](MIDITimer t) { arm(t); };
}

MIDITimerSet::~MIDITimerSet()
{
    MIDI_Module::hooks().armTimer = nullptr;
}

void MIDITimerSet::arm(MIDITimer t)
{
    timer(t).start();
}
