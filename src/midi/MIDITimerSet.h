#pragma once

#include "midi/MIDIHooks.h"

#include <QObject>
#include <QTimer>

#include <array>

// The six single-shot timers that carry received MIDI work a moment later
// (NRPN queue, volume, bank/program and stack selection, edit mode and
// layer). The running editor's set is made by the wiring (install()) and
// owned by the application; making a set installs the arm hook, and each
// timer runs its MIDI_Module action once and stops.
class MIDITimerSet : public QObject
{
    Q_OBJECT
  public:
    explicit MIDITimerSet(QObject *parent = nullptr);
    ~MIDITimerSet() override;

    // Makes the running editor's set, replacing one made before.
    static void install();
    // Deletes the installed set (MIDI_Module::reset()).
    static void uninstall();

    void arm(MIDITimer timer);
    QTimer &timer(MIDITimer t) { return timers_[static_cast<size_t>(t)]; }

  private:
    std::array<QTimer, 6> timers_;
};
