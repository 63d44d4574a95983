#pragma once

#include "midi/MIDIHooks.h"
#include "midi/MidiSession.h"

#include <QObject>
#include <QTimer>

#include <array>

// The six single-shot timers that carry received MIDI work a moment later
// (NRPN queue, volume, bank/program and stack selection, edit mode and
// layer). The running editor's set is made by the wiring (install()) and
// owned by the MIDI session, with which it goes; making a set
// installs the arm hook of the session then installed, and each timer runs
// its MIDI_Module action once and stops.
class MIDITimerSet : public QObject
{
    Q_OBJECT
  public:
    explicit MIDITimerSet(QObject *parent = nullptr);
    ~MIDITimerSet() override;

    // Makes the running editor's set for the installed session, replacing
    // one made before.
    static void install();
    // Deletes the installed session's set (Wiring::tearDown()).
    static void uninstall();

    void arm(MIDITimer timer);
    QTimer &timer(MIDITimer t) { return timers_[static_cast<size_t>(t)]; }

  private:
    std::array<QTimer, 6> timers_;
    MidiSession &session_;
};
