#pragma once

#include "sysex/ZUR_MIDI_Module.h"

#include <QObject>
#include <QTimer>

namespace ZUR_MIDI_Module
{

// The request that waits for the edit-buffer dump: the operations that asked
// for it and its time-out. It lives only while something waits, so nothing
// of an answered or timed-out request is left to clear.
class DumpWait : public QObject
{
  public:
    // Under the application, which takes one still waiting at the end.
    DumpWait();

    Waiting operations;

    void arm() { timeout_.start(); }
    // The time-out itself, for a test that owns the clock: an answer that
    // crosses a real MIDI server takes what a busy machine gives it.
    QTimer &timeout() { return timeout_; }
    bool armed() const { return timeout_.isActive(); }
    // Its time-out may be what ends it, so it goes once that has returned.
    void end()
    {
        timeout_.stop();
        deleteLater();
    }

  private:
    QTimer timeout_;
};

} // namespace ZUR_MIDI_Module
