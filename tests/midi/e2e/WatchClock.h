#pragma once

#include "setup/ConnectionWatch.h"
#include "sysex/ZUR_MIDI_Module.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

// The clock of the editor's link to the instrument, owned by a test over a
// real server: the connection watch's timers (the search, the looks at the
// device lists and at the output, the restart and the pause of a Reset) and
// the on-line check a request arms. They are still armed and stopped by the
// editor as it runs, but on a period no test lasts, so none comes round by
// itself; the test runs each where its period would have ended, in the
// order the periods give, and between two waits for what the time stood for
// outside the editor (an answer over the server, connections joining the
// server's graph). A test then neither waits out the editor's periods nor
// races them, however slow the machine.
//
// Made once the watch is installed, for that watch; a watch installed
// anew needs a clock of its own. The watch must outlive the clock's steps,
// not the clock: it is never touched as the clock goes.
class WatchClock
{
  public:
    explicit WatchClock(ConnectionWatch &watch) : watch_(watch), check_(ZUR_MIDI_Module::TimerCjeckOnLine())
    {
        checkPeriod_ = check_->interval();
        checkType_ = check_->timerType();
        // Precise, so that a timer's end is known to the millisecond: a
        // test that keeps its own time (WatchTimeline.h) sees it armed anew.
        for (QTimer *timer : {&watch_.searchTimer(), &watch_.listsTimer(), &watch_.outputTimer(),
                              &watch_.restartTimer(), &watch_.resetPauseTimer(), check_.data()}) {
            timer->setTimerType(Qt::PreciseTimer);
            timer->setInterval(Never);
        }
    }
    // The check's timer belongs to the SysEx session, which may outlive the
    // test: its period and kind are the editor's again.
    ~WatchClock()
    {
        if (check_) {
            check_->setTimerType(checkType_);
            check_->setInterval(checkPeriod_);
        }
    }
    WatchClock(const WatchClock &) = delete;
    WatchClock &operator=(const WatchClock &) = delete;

    // Each runs the timer's action now, as the timer would, when the editor
    // has it armed; false when it is not (nothing is then run). What the
    // action hands on to the event loop runs before the step returns.
    //
    // The look at the device lists, while nobody answers (or no server
    // runs); its timer runs on, as after a period.
    bool runLook()
    {
        return run(watch_.listsTimer(), [this] { watch_.watchLists(); });
    }
    // The look at the output, which the watch always has armed.
    bool runOutputLook()
    {
        return run(watch_.outputTimer(), [this] { watch_.watchOutput(); });
    }
    // The search for the instrument's known ports a start of the MIDI layer
    // armed.
    bool runSearch()
    {
        return run(watch_.searchTimer(), [this] { watch_.search(); });
    }
    // The start of the MIDI layer a moment after a Reset closed it.
    bool runRestart()
    {
        return run(watch_.restartTimer(), [this] { watch_.startAgain(); });
    }
    // The end of the pause after a Reset, when Reset may be used again.
    bool runResetPause()
    {
        return run(watch_.resetPauseTimer(), [this] { watch_.endResetPause(); });
    }
    // The on-line check the last request to the instrument armed.
    bool runOnLineCheck()
    {
        return check_ && run(*check_, [] { ZUR_MIDI_Module::TimerCjeckOnLine_Action(); });
    }

    // The check's timer, and the period the editor gave it.
    QTimer *onLineCheckTimer() const { return check_.data(); }
    int onLineCheckPeriod() const { return checkPeriod_; }

  private:
    // Longer than any test, within a timer's range.
    static constexpr int Never = 24 * 60 * 60 * 1000;

    template <typename Action> static bool run(QTimer &timer, Action action)
    {
        if (!timer.isActive())
            return false;
        // A single shot is over once it has fired; a periodic timer runs on.
        if (timer.isSingleShot())
            timer.stop();
        action();
        QCoreApplication::processEvents();
        return true;
    }

    ConnectionWatch &watch_;
    QPointer<QTimer> check_;
    int checkPeriod_ = 0;
    Qt::TimerType checkType_ = Qt::CoarseTimer;
};
