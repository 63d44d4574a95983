#pragma once

#include <QObject>
#include <QString>

// One long exchange with the instrument (a bank receive, a paced send, a
// group transmission, a timed stack write): an object made for the transfer
// and discarded after. It owns a copy of its messages, reports progress and
// ends exactly once with finished(). Time-outs ask their question after the
// MIDI receive path has returned, never from inside it.
class Transfer : public QObject
{
    Q_OBJECT
  public:
    enum class Result { Done, Cancelled, Failed };

    using QObject::QObject;
    ~Transfer() override = default;

    virtual void start() = 0;
    virtual void cancel() = 0;
    virtual bool running() const = 0;

  signals:
    void progress(int done, int total);
    // reason is the user's message when the result is Failed, else empty.
    void finished(Transfer::Result result, const QString &reason);
};
