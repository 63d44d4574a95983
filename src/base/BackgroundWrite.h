#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include "base/AtomicFile.h"

class QThread;

// One file written away from the GUI thread, so that a large store does not
// hold the windows while it reaches the disk. The bytes are written through
// the atomic writer: the previous file stays until the new one replaces it
// whole. One object writes one file, one write at a time; the window that
// started it goes on, and done runs on the GUI thread once the write ended.
class BackgroundWrite : public QObject
{
    Q_OBJECT
  public:
    // Runs on the worker thread: hands the file's bytes to the sink. It must
    // own what it writes (a copy or shared bytes no one changes in place),
    // since the GUI thread goes on changing the store meanwhile.
    using Produce = std::function<bool(const AtomicFile::Sink &sink)>;
    // Runs on the GUI thread once the write ended: whether the file now
    // holds the bytes, and the system's reason where it did not.
    using Done = std::function<void(bool ok, const QString &why)>;

    explicit BackgroundWrite(QObject *parent = nullptr);
    // A write under way is waited for; its done does not run. What the
    // last write held is let go before it returns.
    ~BackgroundWrite() override;

    // Starts writing path; false, and nothing is started, while a write
    // is under way.
    bool start(const QString &path, Produce produce, Done done);
    bool running() const { return bool(job_); }
    // Waits for a write under way to end and runs its done before it
    // returns; nothing when none runs.
    void finish();

    // For a test: while one lives, its step runs on the waiting thread each
    // time finish() is about to wait for a write under way, so that a test
    // holding the write lets it go exactly when someone waits for it, not
    // after a guessed time. The one made before it is back when it goes.
    class BeforeWaiting
    {
      public:
        explicit BeforeWaiting(std::function<void()> step);
        ~BeforeWaiting();
        BeforeWaiting(const BeforeWaiting &) = delete;
        BeforeWaiting &operator=(const BeforeWaiting &) = delete;

      private:
        friend class BackgroundWrite;
        std::function<void()> step_;
        BeforeWaiting *previous_;
        static inline constinit BeforeWaiting *installed_ = nullptr;
    };

  private:
    struct Job;
    void ended(quint64 serial);

    std::unique_ptr<Job> job_;
    // Lets go of what the last ended write held, away from the GUI thread.
    std::unique_ptr<QThread> letGo_;
    // Tells the end of one write from the next one's.
    quint64 serial_ = 0;
};
