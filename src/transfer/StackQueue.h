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

    // Why stacks cannot be written into a bank of a stack kind, or empty.
    static QString refusal(bool split, qint64 bank);

    // Queues the stack for slot; false, and nothing queued, for a slot
    // outside 0 to 127.
    bool add(const STK_Program &stack, qint64 slot);

  protected:
    void store(int index) override;
    QString placeOf(const QByteArray &message) const override;

  private:
    struct Entry {
        qint64 slot = 0;
        QByteArray record;
    };

    bool split_;
    qint64 bank_;
    QList<Entry> entries_;
};
