#pragma once

#include "model/STK_Program.h"
#include "transfer/PacedQueue.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

// The stack write queue: store messages of one stack for slots of one user
// stack bank of the current mode, built at once and sent one per tick of the
// shared interval.
class StackQueue : public PacedQueue
{
    Q_OBJECT
  public:
    StackQueue(bool split, qint64 bank, QObject *parent = nullptr);

    // Queues the stack for slot; false, and nothing queued, for a slot
    // outside 0 to 127.
    bool add(const STK_Program &stack, qint64 slot);
    // The same with the stack's two layer programs (512-byte images): in a
    // plus bank they go with the stack in its store message and into the
    // plus program banks at its slot; an image of another size leaves the
    // program already there. Other banks take the stack alone.
    bool add(const STK_Program &stack, qint64 slot, const QByteArray &lower, const QByteArray &upper);

    bool isSplit() const { return split_; }
    qint64 bank() const { return bank_; }
    // True once a stack for slot has left.
    bool sentTo(qint64 slot) const;

  protected:
    QList<ProgramSession::Written> writes(int index) const override;
    QString placeOf(const QByteArray &message) const override;

  private:
    struct Entry {
        qint64 slot = 0;
        QByteArray record;
        QByteArray lower, upper;
    };

    bool split_;
    qint64 bank_;
    QList<Entry> entries_;
};
