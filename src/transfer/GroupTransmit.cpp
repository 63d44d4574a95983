#include "transfer/GroupTransmit.h"

#include "midi/MIDI_Module.h"
#include "model/Program_Module.h"
#include "sysex/ZZZZZ.h"
#include "transfer/WinSend_supportModule.h"

GroupTransmit::GroupTransmit(QObject *parent) : Transfer(parent)
{
    if (ZUR_FileL_Module::SysexC)
        m_messages = *ZUR_FileL_Module::SysexC;
    m_timer.setSingleShot(true);
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &GroupTransmit::tick);
}

GroupTransmit::~GroupTransmit()
{
    if (!m_closed)
        Event_Close();
}

QString GroupTransmit::caption() const
{
    QString head = QStringLiteral("SysEx (");
    switch (m_messages.syxType(0)) {
    case 21:
        head = QStringLiteral("VA-Z8 Program Group SysEx (");
        break;
    case 22:
        head = QStringLiteral("VA-Z8 Stack Group SysEx (");
        break;
    case 23:
        head = QStringLiteral("VA-Z8 Stack+ Group SysEx (");
        break;
    case 25:
        head = QStringLiteral("VA-Z8 Stack Quad Group SysEx (");
        break;
    default:
        break;
    }
    return head + QString::number(count()) + QLatin1Char(')');
}

QStringList GroupTransmit::describe(const QString &title)
{
    ZZZZZ::SysexFileContent = QStringList{QString()};
    for (int i = 0; i < count(); ++i)
        ZZZZZ::check_sysex_file(m_messages, i);
    QStringList lines{title, QString()};
    lines += ZZZZZ::SysexFileContent;
    return lines;
}

void GroupTransmit::start()
{
    begin();
    m_next = 0;
    m_sending = true;
    if (WinSend_supportModule::TimerSpoolPeriod > 0 && !m_periodSet)
        m_timer.setInterval(int(WinSend_supportModule::TimerSpoolPeriod));
    setProgress(0, count());
    m_timer.start();
}

void GroupTransmit::cancel()
{
    m_timer.stop();
    if (!m_sending)
        return;
    m_sending = false;
    end(Result::Cancelled);
}

void GroupTransmit::tick()
{
    if (!m_sending)
        return;
    if (m_next < count()) {
        ZZZZZ::Send_Write_Group(m_messages, m_next);
        ++m_next;
        setProgress(m_next, count());
    }
    // A cancel from a progress handler (the window's close button) holds.
    if (!m_sending)
        return;
    if (m_next < count()) {
        m_timer.start();
        return;
    }
    m_sending = false;
    end(Result::Done);
}

void GroupTransmit::Event_Close()
{
    m_timer.stop();
    m_sending = false;
    m_closed = true;
    for (qint64 bank = 0; bank <= 5; ++bank)
        Program_Module::UpdateProgramBanks(bank);
    Program_Module::Receive_ON = false;
    MIDI_Module::Receive_TYPE = 0;
}
