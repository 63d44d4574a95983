#include "midi/SysexPacer.h"

#include "midi/MIDI_Module.h"

#include <QPointer>

namespace {
QList<QPointer<SysexPacer>> &running()
{
    static QList<QPointer<SysexPacer>> list;
    return list;
}
} // namespace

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

SysexPacer *SysexPacer::start(const QByteArray &stream, std::function<void(bool)> done)
{
    auto *pacer = new SysexPacer(splitMessages(stream), std::move(done));
    running().append(pacer);
    pacer->sendNext();
    return pacer;
}

void SysexPacer::stopAll()
{
    for (const QPointer<SysexPacer> &p : running())
        if (p) {
            p->done_ = nullptr;
            p->timer_.stop();
            p->deleteLater();
        }
    running().clear();
}

SysexPacer::SysexPacer(QList<QByteArray> messages, std::function<void(bool)> done)
    : messages_(std::move(messages)), done_(std::move(done))
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &SysexPacer::sendNext);
}

void SysexPacer::sendNext()
{
    if (next_ >= messages_.size()) {
        finish(true);
        return;
    }
    const QByteArray &message = messages_[next_++];
    if (!MIDI_Module::Send_sysex(message)) {
        finish(false);
        return;
    }
    timer_.start(pauseAfter(message));
}

void SysexPacer::finish(bool ok)
{
    running().removeAll(QPointer<SysexPacer>(this));
    auto done = std::move(done_);
    done_ = nullptr;
    deleteLater();
    if (done)
        done(ok);
}
