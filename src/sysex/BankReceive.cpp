#include "app/Dialogs.h"
#include "sysex/BankReceive.h"

#include "midi/MIDI_Module.h"
#include "model/Declaration_Module.h"
#include "model/Program_Module.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"
#include "sysex/SysexHooks.h"
#include "sysex/ZUR_MIDI_Module.h"

namespace {
BankReceive *running = nullptr;
}

BankReceive::BankReceive(QObject *parent) : QObject(parent)
{
    Timer1.setSingleShot(true);
    Timer1.setInterval(10);
    TimerREC.setSingleShot(true);
    TimerREC.setInterval(AnswerTimeoutMs);
    connect(&Timer1, &QTimer::timeout, this, &BankReceive::Timer1_Action);
    connect(&TimerREC, &QTimer::timeout, this, &BankReceive::TimerREC_Action);
    running = this;
}

BankReceive::~BankReceive()
{
    if (!m_finished) {
        Program_Module::Receive_ON = false;
        MIDI_Module::Receive_TYPE = 0;
    }
    if (running == this)
        running = nullptr;
}

BankReceive *BankReceive::current()
{
    return running;
}

void BankReceive::ShowREC(qint64 type)
{
    MIDI_Module::Receive_TYPE = type;
    if (type >= 0 && type <= 19)
        setCaption(QStringLiteral("Receive Program Bank ") + Declaration_Module::BankProgName(type));
    else if (type == UserBanks)
        setCaption(QStringLiteral("Receive Program USER Banks"));
    else if (type == FactoryBanks)
        setCaption(QStringLiteral("Receive Program FACTORY Banks"));
    else if (type == StackBank)
        setCaption(QStringLiteral("Receive ") +
                   Declaration_Module::BankStackName(VAV_Mode_Module::is_SPLIT(), newStackModule::cur_STK_B()) +
                   QStringLiteral("  Bank"));
    REC_Action();
}

void BankReceive::REC_Action()
{
    m_finished = false;
    setStatus(QStringLiteral("Check MIDI Communication"));
    Program_Module::Receive_ON = true;
    const qint64 type = MIDI_Module::Receive_TYPE;
    m_maximum = 128;
    if (type >= 0 && type <= 19) {
        setStatus(QStringLiteral("Requesting Program Bank+ ") + Declaration_Module::BankProgName(type));
        ZUR_MIDI_Module::Dump_Request(5, type, 0);
    } else if (type == StackBank) {
        const qint64 bank = newStackModule::cur_STK_B();
        setStatus(QStringLiteral("Requesting ") +
                  Declaration_Module::FormatBankStack(VAV_Mode_Module::is_SPLIT(), bank, 0));
        ZUR_MIDI_Module::Dump_Request(9, bank, 0);
    } else if (type == UserBanks) {
        setStatus(QStringLiteral("Requesting USER Program Banks "));
        ZUR_MIDI_Module::Dump_Request(5, 0, 0);
    } else if (type == FactoryBanks) {
        setStatus(QStringLiteral("Requesting FACTORY Program Banks "));
        ZUR_MIDI_Module::Dump_Request(5, 6, 0);
    }
    emit progressChanged(m_progress, m_maximum);
}

void BankReceive::Fire_Req(qint64 command, qint64 first, qint64 second)
{
    if (m_finished)
        return;
    FireReq = command;
    FireHH = first;
    FireLL = second;
    Timer1.start();
    TimerREC.stop();
}

void BankReceive::Timer1_Action()
{
    Timer1.stop();
    if (m_finished)
        return;
    TimerREC.start();
    ZUR_MIDI_Module::Dump_Request(FireReq, FireHH, FireLL);
}

void BankReceive::TimerREC_Action()
{
    TimerREC.stop();
    if (m_finished)
        return;
    const int answer =
        Dialogs::choose(QStringLiteral("Data not received or received incomplete - request again?"), true, true, false);
    Declaration_Module::OKSelect = answer;
    // The window may have been closed while the question was up.
    if (answer == 1 && !m_finished) {
        ZUR_MIDI_Module::Dump_Request(FireReq, FireHH, FireLL);
        TimerREC.start();
    }
}

void BankReceive::HScroll1_ValueChanged(int value)
{
    Declaration_Module::TimeIntRP = value;
    m_intervalText = QString::number(value * 10) + QStringLiteral(" mS");
    Timer1.setInterval(value * 10 + 1);
    emit intervalChanged(m_intervalText, value);
}

void BankReceive::Event_Activate()
{
    if (Declaration_Module::TimeIntRP < 1)
        Declaration_Module::TimeIntRP = 1;
    const qint64 type = MIDI_Module::Receive_TYPE;
    if (type < 6)
        setCaption(QStringLiteral("Receive Program Bank U") + QString::number(type + 1));
    else if (type == UserBanks)
        setCaption(QStringLiteral("Receive Program USER Banks"));
    else if (type == FactoryBanks)
        setCaption(QStringLiteral("Receive Program FACTORY Banks"));
    HScroll1_ValueChanged(int(Declaration_Module::TimeIntRP));
}

void BankReceive::finish()
{
    Timer1.stop();
    TimerREC.stop();
    if (m_finished)
        return;
    m_finished = true;
    Program_Module::Receive_ON = false;
    MIDI_Module::Receive_TYPE = 0;
    emit closed();
}

void BankReceive::setStatus(const QString &text)
{
    m_status = text;
    emit statusChanged(text);
}

void BankReceive::setProgress(int value)
{
    m_progress = value;
    emit progressChanged(value, m_maximum);
}

void BankReceive::setCaption(const QString &text)
{
    m_caption = text;
    emit captionChanged(text);
}
