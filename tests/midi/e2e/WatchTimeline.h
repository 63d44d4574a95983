#pragma once

#include "WatchClock.h"

#include "setup/ConnectionWatch.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// The watch's timers on a time of the test's own, in milliseconds from the
// moment the timeline is made, with the test's own events (a port that
// appears) placed among them at the times it chooses. Each timer comes
// round a period after the editor armed it, the period the editor gives it,
// and the steps run in the order of their times through the clock
// (WatchClock), so that a test can say "the port comes 1.25 s after the
// server" and see what the editor does then, without waiting out or racing
// a single period. At one time the test's events come first, then the
// timers in the order below.
//
// The editor arms its timers as it runs (a state it enters restarts the
// look at the lists, a request arms the on-line check): after every step the
// timeline finds those armed anew, as the end of an armed timer then lies
// later than the end it had.
class WatchTimeline
{
  public:
    // Timers armed already are due at the times given (the looks run on,
    // their phase is the test's choice), any other a period from now.
    WatchTimeline(WatchClock &clock, ConnectionWatch &watch, qint64 firstLook, qint64 firstOutputLook)
    {
        timers_ = {
            {"look", &watch.listsTimer(), ConnectionWatch::ListsPeriod, [&clock] { return clock.runLook(); }},
            {"search", &watch.searchTimer(), ConnectionWatch::SearchDelay,
             [&clock] { return clock.runSearch(); }},
            {"output look", &watch.outputTimer(), ConnectionWatch::OutputPeriod,
             [&clock] { return clock.runOutputLook(); }},
            {"on-line check", clock.onLineCheckTimer(), clock.onLineCheckPeriod(),
             [&clock] { return clock.runOnLineCheck(); }},
        };
        real_.start();
        noteArming();
        timers_[0].due = timers_[0].timer->isActive() ? firstLook : -1;
        timers_[2].due = timers_[2].timer->isActive() ? firstOutputLook : -1;
    }

    // An event of the test's own at that time.
    void at(qint64 time, const char *what, std::function<void()> event)
    {
        events_.push_back({time, what, std::move(event)});
        std::stable_sort(events_.begin(), events_.end(),
                         [](const Event &a, const Event &b) { return a.time < b.time; });
    }

    // Runs the events and the editor's steps in the order of their times
    // until done() holds, or nothing is due before `end`. Around each of the
    // editor's steps, `before` and `after` stand for what the time between
    // two steps stood for outside the editor (connections joining the
    // server's graph, an answer on its way). Answers whether done() held.
    bool runUntil(qint64 end, const std::function<bool()> &done, const std::function<void()> &before,
                  const std::function<void()> &after)
    {
        while (!done()) {
            Timer *next = nullptr;
            for (Timer &t : timers_)
                if (t.due >= 0 && (!next || t.due < next->due))
                    next = &t;
            const bool eventFirst = !events_.empty() && (!next || events_.front().time <= next->due);
            const qint64 time = eventFirst ? events_.front().time : next ? next->due : end + 1;
            if (time > end)
                return false;
            now_ = time;
            if (eventFirst) {
                const Event event = events_.front();
                events_.erase(events_.begin());
                taken_ << QStringLiteral("%1 %2").arg(time).arg(QLatin1String(event.what));
                event.run();
            } else {
                before();
                // The step begins a few milliseconds after the last note of
                // the timers' ends, so that one it arms anew ends later.
                (void)QTest::qWaitFor([this] { return real_.elapsed() > noted_ + Settle; }, 1000);
                taken_ << QStringLiteral("%1 %2").arg(time).arg(QLatin1String(next->what));
                next->due = -1;
                if (next->run() && next->timer->isActive())
                    next->due = time + next->period;
                after();
            }
            noteArming();
        }
        return true;
    }

    // The steps taken, one a line ("1100 search"), for a failure's report.
    std::string taken() const { return taken_.join(QLatin1Char('\n')).toStdString(); }

  private:
    // More than twice the error of a timer's end read from its remaining
    // time (a millisecond each way, from either clock).
    static constexpr qint64 Settle = 5;

    struct Timer {
        const char *what;
        QTimer *timer;
        int period;
        std::function<bool()> run;
        // On the test's time; -1 while not armed.
        qint64 due = -1;
        // On the real clock, at the last note; -1 while not armed.
        qint64 end = -1;
    };
    struct Event {
        qint64 time;
        const char *what;
        std::function<void()> run;
    };

    void noteArming()
    {
        noted_ = real_.elapsed();
        for (Timer &t : timers_) {
            if (!t.timer || !t.timer->isActive()) {
                t.due = t.end = -1;
                continue;
            }
            const qint64 end = noted_ + t.timer->remainingTime();
            if (t.end < 0 || end > t.end + Settle / 2)
                t.due = now_ + t.period;
            t.end = end;
        }
    }

    std::vector<Timer> timers_;
    std::vector<Event> events_;
    QElapsedTimer real_;
    qint64 noted_ = 0;
    qint64 now_ = 0;
    QStringList taken_;
};
