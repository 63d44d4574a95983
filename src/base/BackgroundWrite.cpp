#include "base/BackgroundWrite.h"

#include <QThread>

struct BackgroundWrite::Job {
    QString path;
    Produce produce;
    Done done;
    // Written by the worker only, read on the GUI thread only after the
    // worker has ended.
    bool ok = false;
    QString why;
    quint64 serial = 0;
    std::unique_ptr<QThread> thread;
};

BackgroundWrite::BackgroundWrite(QObject *parent) : QObject(parent) {}

BackgroundWrite::BeforeWaiting::BeforeWaiting(std::function<void()> step)
    : step_(std::move(step)), previous_(installed_)
{
    installed_ = this;
}

BackgroundWrite::BeforeWaiting::~BeforeWaiting()
{
    installed_ = previous_;
}

BackgroundWrite::~BackgroundWrite()
{
    if (job_)
        job_->thread->wait();
    if (letGo_)
        letGo_->wait();
}

bool BackgroundWrite::start(const QString &path, Produce produce, Done done)
{
    if (job_)
        return false;
    job_ = std::make_unique<Job>();
    Job *job = job_.get();
    job->path = path;
    job->produce = std::move(produce);
    job->done = std::move(done);
    job->serial = ++serial_;
    job->thread.reset(QThread::create([job] {
        // Nothing thrown may leave the worker: a failing producer is a
        // failed write, and the old file stays.
        try {
            job->ok = AtomicFile::writeWith(job->path, job->produce, &job->why);
        } catch (...) {
            job->ok = false;
        }
    }));
    // Queued to this object's thread, the GUI thread: the end is taken up
    // there, unless finish() took it first.
    connect(
        job->thread.get(), &QThread::finished, this, [this, serial = job->serial] { ended(serial); },
        Qt::QueuedConnection);
    job->thread->start();
    return true;
}

void BackgroundWrite::finish()
{
    if (!job_)
        return;
    if (BeforeWaiting::installed_ && BeforeWaiting::installed_->step_)
        BeforeWaiting::installed_->step_();
    job_->thread->wait();
    ended(job_->serial);
}

void BackgroundWrite::ended(quint64 serial)
{
    // The queued end of a write finish() already took up.
    if (!job_ || job_->serial != serial)
        return;
    job_->thread->wait();
    std::unique_ptr<Job> taken = std::move(job_);
    if (taken->done)
        taken->done(taken->ok, taken->why);
    // What the write held may be the last hold on a large store's bytes or
    // on the file it replaced, still mapped by the store until now: freeing
    // those (for a file the rename unlinked, its pages and its blocks) takes
    // the system tens of ms, which the windows would stand still for. A
    // thread of its own lets go of them.
    if (letGo_)
        letGo_->wait();
    letGo_.reset(
        QThread::create([produce = std::move(taken->produce), done = std::move(taken->done)]() mutable {
            produce = nullptr;
            done = nullptr;
        }));
    letGo_->start();
}
