#include "midi/SysexPacer.h"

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
    : Transfer(parent), m_messages(splitMessages(stream))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SysexPacer::sendNext);
}

void SysexPacer::start()
{
    begin();
    m_next = 0;
    m_running = true;
    setProgress(0, int(m_messages.size()));
    sendNext();
}

void SysexPacer::cancel()
{
    if (m_running)
        stop(Result::Cancelled);
}

void SysexPacer::sendNext()
{
    if (!m_running)
        return;
    if (m_next >= m_messages.size()) {
        stop(Result::Done);
        return;
    }
    const QByteArray &message = m_messages[m_next];
    if (!MIDI_Module::Send_sysex(message)) {
        stop(Result::Failed);
        return;
    }
    ++m_next;
    setProgress(int(m_next), int(m_messages.size()));
    // A cancel from a progress handler holds.
    if (m_running)
        m_timer.start(pauseAfter(message));
}

void SysexPacer::stop(Result result)
{
    m_timer.stop();
    m_running = false;
    end(result);
}
