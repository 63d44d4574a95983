#pragma once

#include "base/Transfer.h"

#include <QByteArray>
#include <QList>
#include <QTimer>

// Sends a stream of SysEx messages (an operating-system update) in small
// slices with a pause before each, inside long messages too, so that a slow
// instrument input keeps up and the editor keeps handling events while the
// update goes out. Progress counts bytes. Ends Failed at the first slice
// that could not be handed to the port, and when a fresh look at the output
// (Transfer::hooks().outputReady) finds it gone: before the first slice,
// every LookEvery slices and before it says it is done, since the system
// takes the slices of a port whose program or server has gone. The update
// window words that.
class SysexPacer : public Transfer
{
    Q_OBJECT
  public:
    // A message up to this long goes out in one piece.
    static constexpr int WholeLimit = 256;
    // Longer messages go out in slices of this many bytes.
    static constexpr int SliceBytes = 128;
    // The pause before each slice of a long message and between messages.
    static constexpr int PauseMs = 10;
    // A fresh look lists the system's ports: once in so many slices (about
    // every half second), not at each.
    static constexpr int LookEvery = 50;

    // Keeps the complete messages of the stream (SysexMessage::completeMessages);
    // bytes outside them are dropped.
    explicit SysexPacer(const QByteArray &stream, QObject *parent = nullptr);

    // The first slice leaves at once, each later one after the pause.
    void start() override;
    void cancel() override;
    bool running() const override { return running_; }

    // The pieces a message goes out in.
    static QList<QByteArray> slicesOf(const QByteArray &message);
    int totalBytes() const { return total_; }

  private:
    void sendNext();
    void stop(Result result);
    // False, with the run ended Failed, when the output has gone.
    bool outputStillThere();

    QList<QByteArray> slices_;
    qsizetype next_ = 0;
    int total_ = 0;
    int sent_ = 0;
    bool running_ = false;
    QTimer timer_;
};
