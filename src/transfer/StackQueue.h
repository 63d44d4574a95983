#pragma once

#include "base/Transfer.h"
#include "model/STK_Program.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTimer>
#include <QtGlobal>

// The stack write queue: store messages of one stack for slots of one user
// stack bank of the current mode, built at once and sent one per tick of the
// shared interval. Each stack goes into the editor's copy of the bank as its
// message leaves, so a stopped queue leaves the bank as the instrument has it.
class StackQueue : public Transfer
{
    Q_OBJECT
  public:
    StackQueue(bool split, qint64 bank, QObject *parent = nullptr);

    // Why stacks cannot be written into a bank of a stack kind, or empty.
    static QString refusal(bool split, qint64 bank);

    // Queues the stack for slot; false, and nothing queued, for a slot
    // outside 0 to 127.
    bool add(const STK_Program &stack, qint64 slot);

    int count() const { return int(entries_.size()); }
    int sent() const { return next_; }
    QString nameAt(int index) const { return entries_.value(index).name; }
    QByteArray messageAt(int index) const { return entries_.value(index).message; }
    // "To:  " + the slot's place + "  " + its name text.
    QString captionAt(int index) const;

    void start() override;
    void cancel() override;
    bool running() const override { return timer_.isActive(); }

  signals:
    void messageSent(int index);

  private:
    struct Entry {
        qint64 slot = 0;
        QByteArray record;
        QByteArray message;
        QString name;
    };
    void sendNext();

    bool split_;
    qint64 bank_;
    QList<Entry> entries_;
    QTimer timer_;
    int next_ = 0;
};
