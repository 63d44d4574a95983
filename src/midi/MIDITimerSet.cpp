#include "midi/MIDITimerSet.h"

#include "midi/MIDI_Module.h"

#include <QCoreApplication>
#include <QPointer>

namespace
{
QPointer<MIDITimerSet> installed;
// The set whose arm hook is installed: a set going later leaves another's alone.
MIDITimerSet *hookOwner = nullptr;
} // namespace

void MIDITimerSet::install()
{
    uninstall();
    installed = new MIDITimerSet(QCoreApplication::instance());
}

void MIDITimerSet::uninstall()
{
    delete installed.data();
}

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
    hookOwner = this;
}

MIDITimerSet::~MIDITimerSet()
{
    if (hookOwner != this)
        return;
    hookOwner = nullptr;
    MIDI_Module::hooks().armTimer = nullptr;
}

void MIDITimerSet::arm(MIDITimer t)
{
    timer(t).start();
}
