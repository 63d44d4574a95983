#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

#include "base/BackgroundWrite.h"

// Writes a changed store a few seconds after its last change, besides the
// write at quit, so that a crash, a kill or a power cut loses at most a few
// seconds of work. A store changed again and again is still written at
// least every cap. The write runs away from the GUI thread (BackgroundWrite):
// the GUI thread only decides whether the store must be written and takes
// the bytes to write. A write that fails is tried again at the next change
// and at quit; the first failure is told to the user at once, naming the
// file, so that nobody works on for an hour believing the work is kept.
class SaveSoon : public QObject
{
    Q_OBJECT
  public:
    // What writing the store takes, as prepare gives it.
    struct Job {
        QString path;
        // How the user knows the file ("The program library \"vaz8lib.ini\""):
        // a write that fails after the last one succeeded is told with it.
        QString named;
        // Runs on the worker: see BackgroundWrite::Produce.
        BackgroundWrite::Produce produce;
        // Runs on the GUI thread once the write ended: the store notes what
        // the file now holds (or does not).
        std::function<void(bool ok)> done;
    };
    // Runs on the GUI thread when the store is due: the write that brings
    // the file up to the store, or none when the file needs no write (it
    // holds the store already, or it is held because it did not read whole).
    using Prepare = std::function<std::optional<Job>()>;

    // Quiet: how long after the last change; cap: how long at most after
    // the first change not yet written.
    static constexpr int QuietMs = 3000;
    static constexpr int CapMs = 10000;

    explicit SaveSoon(Prepare prepare, QObject *parent = nullptr, int quietMs = QuietMs, int capMs = CapMs);

    // The store changed: it is written once quiet has passed without
    // another change, or cap after the first change not yet written.
    void changed();
    // Before the store's own write at quit: nothing more is started, and a
    // write under way is waited for (its done runs), so the quit's write is
    // the last and never meets another writer on the file.
    void finish();
    // A change waits for its write.
    bool due() const { return quiet_.isActive() || again_; }
    bool writing() const { return writer_.running(); }
    // Became due while a write was under way: prepared once it ends.
    bool dueAfterWrite() const { return again_; }

  signals:
    // A write this object started ended (ok: the file holds the bytes).
    void written(bool ok);

  private:
    void fire();
    static void tellFailed(const QString &path, const QString &named, const QString &why);

    Prepare prepare_;
    BackgroundWrite writer_;
    QTimer quiet_;
    QTimer cap_;
    // Due while a write ran: started once it ends.
    bool again_ = false;
    // The last write failed, and the user was told: the writes that fail
    // after it, while the disk stays full, are not told again.
    bool failing_ = false;
};
