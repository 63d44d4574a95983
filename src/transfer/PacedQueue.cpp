/*
 * Sends queued messages in order, each chained to the last by a single-shot timer. start() checks
 * the connection and calls sendNext() directly; sendNext() sends and stores one entry, then arms
 * the timer for the next. A subclass names what each index stores through writes(), so its own
 * list must grow in step with append().
 */
#include "transfer/PacedQueue.h"

#include "sysex/SysexSession.h"

#include <QtGlobal>

PacedQueue::PacedQueue(QObject *parent) : Transfer(parent)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &PacedQueue::sendNext);
}

void PacedQueue::append(const QString &name, const QByteArray &message)
{
    entries_.append(Entry{name, message});
}

QString PacedQueue::captionAt(int index) const
{
    const QByteArray m = messageAt(index);
    // An index out of range yields an empty message, and placeOf() overrides read as far as byte
    // 5, so six bytes are the least they can take.
    if (m.size() < 6)
        return QString();
    return QStringLiteral("To:  ") + placeOf(m) + QStringLiteral("  ") + nameAt(index);
}

void PacedQueue::start()
{
    timer_.stop();
    begin();
    next_ = 0;
    if (!connectionChecked())
        return;
    if (entries_.isEmpty()) {
        end(Result::Done);
        return;
    }
    setProgress(0, count());
    sendNext();
}

void PacedQueue::sendNext()
{
    if (next_ >= count())
        return;
    const int index = next_;
    // Stored only once it has left, so a failed send leaves the editor's
    // bank as the instrument has it.
    if (ProgramSession::current().sendNextAndStore(entries_.at(index).message, writes(index)) !=
        ProgramSession::Sent::Left) {
        sendFailed(index, count());
        return;
    }
    ++next_;
    setProgress(next_, count());
    emit messageSent(index);
    if (ended())
        return; // cancelled from a handler
    if (next_ >= count()) {
        end(Result::Done);
        return;
    }
    // At a period of 200, three messages leave at about 0, 200 and 400 ms.
    timer_.setInterval(int(qBound(qint64(1), SysexSession::current().TimerSpoolPeriod, qint64(1000))));
    timer_.start();
}

void PacedQueue::cancel()
{
    if (!timer_.isActive())
        return;
    timer_.stop();
    end(Result::Cancelled);
}
