#pragma once

#include "base/Transfer.h"
#include "model/ProgramSession.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTimer>

// A write queue of store messages built at once and sent one per tick of the
// shared interval. Each message goes out through the program session, which
// stores what it fills (writes()) only once it has left, so a stopped queue
// leaves the editor's bank as the instrument has it.
class PacedQueue : public Transfer
{
    Q_OBJECT
  public:
    int count() const { return int(entries_.size()); }
    int sent() const { return next_; }
    // "Transmitting... " + location + "  " + name.
    QString nameAt(int index) const { return entries_.value(index).name; }
    QByteArray messageAt(int index) const { return entries_.value(index).message; }
    // The progress caption of a sent message: "To:  " + location + "  " + its name text.
    QString captionAt(int index) const;

    // Sends the first message now and the rest one interval apart; a second
    // start sends again from the first. With no output open nothing is sent
    // or stored and the user is told; a message that does not leave ends the
    // run Failed there.
    void start() override;
    // No further message goes out; what went out stays stored.
    void cancel() override;
    bool running() const override { return timer_.isActive(); }

  signals:
    void messageSent(int index);

  protected:
    explicit PacedQueue(QObject *parent = nullptr);

    // Queues one message; the subclass keeps what it stores at the same index.
    void append(const QString &name, const QByteArray &message);
    // The slots message index fills once it has left, and what each takes.
    virtual QList<ProgramSession::Written> writes(int index) const = 0;
    // The location a store message writes to, as the captions show it.
    virtual QString placeOf(const QByteArray &message) const = 0;

  private:
    struct Entry {
        QString name;
        QByteArray message;
    };
    void sendNext();

    QList<Entry> entries_;
    QTimer timer_;
    int next_ = 0;
};
