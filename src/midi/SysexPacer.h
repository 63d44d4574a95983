#pragma once

#include "base/Transfer.h"

#include <QByteArray>
#include <QList>
#include <QTimer>

// Sends a stream of SysEx messages (an operating-system update) one message
// per timer tick, leaving time for the instrument between them, so that the
// editor keeps handling events while the update goes out. Ends Failed at the
// first message that could not be handed to the port; the update window
// words that for the user.
class SysexPacer : public Transfer
{
    Q_OBJECT
  public:
    // Keeps the complete messages of the stream.
    explicit SysexPacer(const QByteArray &stream, QObject *parent = nullptr);

    // The first message leaves at once, each later one after the pause.
    void start() override;
    void cancel() override;
    bool running() const override { return running_; }

    // Complete F0 ... F7 messages of a stream; bytes outside them are dropped.
    static QList<QByteArray> splitMessages(const QByteArray &stream);
    // The pause after a message: 10 ms for every 128 bytes begun.
    static int pauseAfter(const QByteArray &message);

  private:
    void sendNext();
    void stop(Result result);

    QList<QByteArray> messages_;
    qsizetype next_ = 0;
    bool running_ = false;
    QTimer timer_;
};
