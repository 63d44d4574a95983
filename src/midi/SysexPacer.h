#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>

// Sends a stream of SysEx messages (an operating-system update) one message
// per timer tick, leaving time for the instrument between them, so that the
// editor keeps handling events while the update goes out.
class SysexPacer : public QObject
{
    Q_OBJECT
public:
    // Splits the stream into complete messages and starts sending; done gets
    // true when all went out, false when one could not be sent.
    static SysexPacer *start(const QByteArray &stream, std::function<void(bool)> done);
    // Stops every transfer in progress without calling its done.
    static void stopAll();

    // Complete F0 ... F7 messages of a stream; bytes outside them are dropped.
    static QList<QByteArray> splitMessages(const QByteArray &stream);
    // The pause after a message: 10 ms for every 128 bytes begun.
    static int pauseAfter(const QByteArray &message);

private:
    SysexPacer(QList<QByteArray> messages, std::function<void(bool)> done);
    void sendNext();
    void finish(bool ok);

    QList<QByteArray> messages_;
    qsizetype next_ = 0;
    std::function<void(bool)> done_;
    QTimer timer_;
};
