#include "transfer/GroupTransmit.h"

#include "files/SysexClass.h"
#include "midi/MIDI_Module.h"
#include "model/Program_Module.h"
#include "sysex/ZZZZZ.h"
#include "transfer/WinSend_supportModule.h"

GroupTransmit::GroupTransmit(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &GroupTransmit::tick);
}

GroupTransmit::~GroupTransmit()
{
    if (!m_closed)
        Event_Close();
}

int GroupTransmit::total() const
{
    const auto &c = ZUR_FileL_Module::SysexC;
    return c ? int(c->Count) : 0;
}

QString GroupTransmit::caption() const
{
    const auto &c = ZUR_FileL_Module::SysexC;
    QString head = QStringLiteral("SysEx (");
    switch (c ? c->syxType(0) : 0) {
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
    return head + QString::number(total()) + QLatin1Char(')');
}

QStringList GroupTransmit::describe(const QString &title)
{
    ZZZZZ::SysexFileContent = QStringList{QString()};
    for (int i = 0; i < total(); ++i)
        ZZZZZ::check_sysex_file(i);
    QStringList lines{title, QString()};
    lines += ZZZZZ::SysexFileContent;
    return lines;
}

void GroupTransmit::start()
{
    m_next = 0;
    m_stopped = false;
    if (WinSend_supportModule::TimerSpoolPeriod > 0 && !m_periodSet)
        m_timer.setInterval(int(WinSend_supportModule::TimerSpoolPeriod));
    emit progress(0, total());
    m_timer.start();
}

void GroupTransmit::stop()
{
    m_stopped = true;
    m_timer.stop();
}

void GroupTransmit::tick()
{
    if (m_next >= total()) {
        emit finished();
        return;
    }
    ZZZZZ::Send_Write_Group(m_next);
    ++m_next;
    emit progress(m_next, total());
    // A stop from a progress handler (the window's close button) must hold.
    if (m_stopped)
        return;
    if (m_next < total())
        m_timer.start();
    else
        emit finished();
}

void GroupTransmit::Event_Close()
{
    m_timer.stop();
    m_closed = true;
    for (qint64 bank = 0; bank <= 5; ++bank)
        Program_Module::UpdateProgramBanks(bank);
    Program_Module::Receive_ON = false;
    MIDI_Module::Receive_TYPE = 0;
}
