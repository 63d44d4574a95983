#pragma once

#include "base/Transfer.h"
#include "model/VAV_Program.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTimer>
#include <QtGlobal>

#include <array>
#include <memory>

// The program write queue: store messages for slots of one user bank, built
// at once from copies of their programs and sent one per tick of the shared
// interval. Each program goes into the editor's copy of the bank as its
// message leaves, so a stopped queue leaves the editor's bank as the
// instrument has it.
class ProgramQueue : public Transfer
{
    Q_OBJECT
  public:
    explicit ProgramQueue(qint64 bank, QObject *parent = nullptr);

    // Queues a copy of program for slot; false, and nothing queued, for a
    // bank above 5, a slot outside 0 to 127 or an incomplete image.
    bool add(const VAV_Program &program, qint64 slot);

    qint64 bank() const { return bank_; }
    int count() const { return int(entries_.size()); }
    int sent() const { return next_; }
    // "Transmitting... " + location + "  " + name.
    QString nameAt(int index) const { return entries_.value(index).name; }
    QByteArray messageAt(int index) const { return entries_.value(index).message; }
    // The progress caption of a sent message: "To:  " + location + "  " + its name text.
    QString captionAt(int index) const;

    // Sends the first message now and the rest one interval apart; a second
    // start sends again from the first.
    void start() override;
    // No further message goes out; what went out stays stored.
    void cancel() override;
    bool running() const override { return timer_.isActive(); }
    // Stores every queued program into the editor's bank without sending.
    void storeAll();

  signals:
    void messageSent(int index);

  private:
    struct Entry {
        qint64 slot = 0;
        std::shared_ptr<VAV_Program> program;
        QString name;
        QByteArray message;
    };
    void sendNext();
    void store(const Entry &entry);

    qint64 bank_;
    QList<Entry> entries_;
    QTimer timer_;
    int next_ = 0;
};
