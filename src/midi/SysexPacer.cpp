#include "midi/SysexPacer.h"

#include "base/Log.h"

#include "midi/MIDI_Module.h"

QList<QByteArray> SysexPacer::splitMessages(const QByteArray &stream)
{
    QList<QByteArray> out;
    qsizetype start = -1;
    for (qsizetype i = 0; i < stream.size(); ++i) {
        const quint8 b = static_cast<quint8>(stream[i]);
        if (b == 0xF0)
            start = i;
        else if (b == 0xF7 && start >= 0) {
            out.append(stream.mid(start, i - start + 1));
            start = -1;
        }
    }
    return out;
}

int SysexPacer::pauseAfter(const QByteArray &message)
{
    return static_cast<int>((message.size() + 127) / 128) * 10;
}

SysexPacer::SysexPacer(const QByteArray &stream, QObject *parent)
    : Transfer(parent), messages_(splitMessages(stream))
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &SysexPacer::sendNext);
}

void SysexPacer::start()
{
    begin();
    next_ = 0;
    running_ = true;
    setProgress(0, int(messages_.size()));
    sendNext();
}

void SysexPacer::cancel()
{
    if (running_)
        stop(Result::Cancelled);
}

void SysexPacer::sendNext()
{
    if (!running_)
        return;
    if (next_ >= messages_.size()) {
        stop(Result::Done);
        return;
    }
    const QByteArray &message = messages_[next_];
    if (!MIDI_Module::Send_sysex(message)) {
        qCWarning(lcMidi) << "paced send stopped: message" << next_ + 1 << "of" << messages_.size()
                          << "could not be sent";
        stop(Result::Failed);
        return;
    }
    ++next_;
    setProgress(int(next_), int(messages_.size()));
    // A cancel from a progress handler holds.
    if (running_)
        timer_.start(pauseAfter(message));
}

void SysexPacer::stop(Result result)
{
    timer_.stop();
    running_ = false;
    end(result);
}
