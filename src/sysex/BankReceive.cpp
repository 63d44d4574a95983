/*
 * Runs a bank receive as a chain in which each arriving slot decides the next request. Two
 * single-shot timers take turns: Timer1 spaces an answer from the next request, and TimerREC then
 * waits for that request's answer. A count of scheduled requests, scheduled_, lets a late time-out
 * question notice that the chain has moved on. The session's Receive_ON and Receive_TYPE are set
 * while a receive runs and cleared when it ends, and closed_ turns later answers and timer ticks
 * into no-ops.
 */
#include "sysex/BankReceive.h"

#include "base/Dialogs.h"
#include "midi/MIDI_Module.h"
#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"
#include "sysex/Rec_Midi_Module.h"
#include "sysex/SysexSession.h"
#include "sysex/ZUR_MIDI_Module.h"

// The type comes from the session, so start() works without a ShowREC call before it.
BankReceive::BankReceive(QObject *parent, qint64 interval)
    : Transfer(parent), TimeIntRP(interval), type_(MidiSession::current().Receive_TYPE)
{
    Timer1.setSingleShot(true);
    Timer1.setInterval(10);
    TimerREC.setSingleShot(true);
    TimerREC.setInterval(AnswerTimeoutMs);
    connect(&Timer1, &QTimer::timeout, this, &BankReceive::Timer1_Action);
    connect(&TimerREC, &QTimer::timeout, this, &BankReceive::TimerREC_Action);
}

BankReceive::~BankReceive()
{
    // Gone without a close (its window went first): the receive ends
    // quietly, with nobody left to tell.
    Rec_Midi_Module::stopListening(this);
    // Only a receive still running clears the session's values; one that closed earlier must not
    // wipe those of a receive started since.
    if (running_) {
        SysexSession::current().Receive_ON = false;
        MidiSession::current().Receive_TYPE = 0;
    }
}

void BankReceive::ShowREC(qint64 type)
{
    type_ = type;
    MidiSession::current().Receive_TYPE = type;
    if (type >= 0 && type <= 19)
        setCaption(QStringLiteral("Receive Program Bank ") + Declaration_Module::BankProgName(type));
    else if (type == UserBanks)
        setCaption(QStringLiteral("Receive Program USER Banks"));
    else if (type == FactoryBanks)
        setCaption(QStringLiteral("Receive Program FACTORY Banks"));
    else if (type == StackBank)
        setCaption(
            QStringLiteral("Receive ") +
            Declaration_Module::BankStackName(VAV_Mode_Module::is_SPLIT(), newStackModule::cur_STK_B()) +
            QStringLiteral("  Bank"));
    REC_Action();
}

void BankReceive::REC_Action()
{
    begin();
    closed_ = false;
    running_ = true;
    // Raising the count voids a time-out question still pending from an earlier run of this
    // object.
    ++scheduled_;
    Rec_Midi_Module::listen(this);
    setStatus(QStringLiteral("Check MIDI Communication"));
    // Must be set before the request goes out: while it is false, a stored dump is taken into the
    // edit buffer and not handed to this receive.
    SysexSession::current().Receive_ON = true;
    // The bar keeps its value until the first answer sets it.
    setProgress(done(), SlotsPerBank);
    // Neither timer is started here; the first answer sets the chain going through Fire_Req.
    if (type_ >= 0 && type_ <= 19) {
        setStatus(QStringLiteral("Requesting Program Bank+ ") + Declaration_Module::BankProgName(type_));
        ZUR_MIDI_Module::Dump_Request(SysexMessage::programRequest(int(type_), 0));
    } else if (type_ == StackBank) {
        const qint64 bank = newStackModule::cur_STK_B();
        setStatus(QStringLiteral("Requesting ") +
                  Declaration_Module::FormatBankStack(VAV_Mode_Module::is_SPLIT(), bank, 0));
        ZUR_MIDI_Module::Dump_Request(SysexMessage::stackRequest(int(bank), 0));
    } else if (type_ == UserBanks) {
        setStatus(QStringLiteral("Requesting USER Program Banks "));
        ZUR_MIDI_Module::Dump_Request(SysexMessage::programRequest(0, 0));
    } else if (type_ == FactoryBanks) {
        setStatus(QStringLiteral("Requesting FACTORY Program Banks "));
        ZUR_MIDI_Module::Dump_Request(SysexMessage::programRequest(6, 0));
    }
}

// Reader of outside input: a dump during a bank receive.
void BankReceive::dumpArrived(const Dump &dump)
{
    if (dump.command == SysexMessage::ProgramDump)
        programArrived(dump.bank, dump.slot, dump.name);
    else if (dump.command == SysexMessage::StackDump || dump.command == SysexMessage::StackPlusDump)
        stackArrived(dump.bank, dump.slot, dump.name);
}

void BankReceive::programArrived(qint64 bank, qint64 slot, const QString &name)
{
    if (closed_)
        return;
    setStatus(QStringLiteral("Receiving Programs: ") + Declaration_Module::FormatBankProg(bank, slot) +
              QStringLiteral(" ") + name);
    // Slots count from 0, so slot 127 fills the bar at 128; with several banks it starts over at
    // each one.
    setProgress(int(slot + 1), SlotsPerBank);
    // The next request follows the slot that arrived, not the one asked for.
    qint64 lastBank = -1;
    if (type_ >= 0 && type_ <= 19)
        lastBank = bank; // one bank, user, factory or plus: every slot in turn
    else if (type_ == UserBanks)
        lastBank = 5;
    else if (type_ == FactoryBanks)
        lastBank = 11;
    else
        return; // a stack bank: a program dump does not advance it
    // For the user banks, bank 2 slot 127 leads to bank 3 slot 0, and bank 5 slot 127 ends the
    // receive.
    if (slot < SlotsPerBank - 1)
        Fire_Req(SysexMessage::programRequest(int(bank), int(slot + 1)));
    else if (bank < lastBank)
        Fire_Req(SysexMessage::programRequest(int(bank + 1), 0));
    else
        close(Result::Done);
}

void BankReceive::stackArrived(qint64 bank, qint64 slot, const QString &name)
{
    if (closed_)
        return;
    setStatus(QStringLiteral("Receiving  ") +
              Declaration_Module::FormatBankStack(VAV_Mode_Module::is_SPLIT(), bank, slot) +
              QStringLiteral(" ") + name);
    setProgress(int(slot + 1), SlotsPerBank);
    // A stack receive covers a single bank, so slot 127 ends it with no step to a next bank.
    if (slot < SlotsPerBank - 1)
        Fire_Req(SysexMessage::stackRequest(int(bank), int(slot + 1)));
    else
        close(Result::Done);
}

void BankReceive::Fire_Req(const QByteArray &request)
{
    if (closed_)
        return;
    FireRequest = request;
    ++scheduled_;
    // Starting a running timer restarts it, so two answers within one interval lead to a single
    // request, the later one.
    Timer1.start();
    TimerREC.stop();
}

void BankReceive::Timer1_Action()
{
    Timer1.stop();
    if (closed_)
        return;
    // The time-out counts from the sending, so the user's interval does not eat into its 1200 ms.
    TimerREC.start();
    ZUR_MIDI_Module::Dump_Request(FireRequest);
}

void BankReceive::TimerREC_Action()
{
    TimerREC.stop();
    if (closed_)
        return;
    // The question is a modal box: it waits until this timer's action has
    // returned.
    const quint64 pending = scheduled_;
    askLater([this, pending] { askRequestAgain(pending); });
}

void BankReceive::askRequestAgain(quint64 pendingAt)
{
    // If the time-out noted count 7 and an answer has since raised it to 8, the question is not
    // shown at all.
    if (closed_ || pendingAt != scheduled_)
        return;
    const int answer = Dialogs::choose(
        QStringLiteral("Data not received or received incomplete - request again?"), true, true, false);
    // While the question was up the window may have closed, or a late answer
    // may have moved the sequence on; then there is nothing to ask again for.
    if (answer == Dialogs::OK && !closed_ && pendingAt == scheduled_) {
        // The count stays as it is on a repeat, so another silence asks again. Declining leaves
        // the receive open: a late answer still continues it.
        ZUR_MIDI_Module::Dump_Request(FireRequest);
        TimerREC.start();
    }
}

void BankReceive::HScroll1_ValueChanged(int value)
{
    TimeIntRP = value;
    intervalText_ = QString::number(value * 10) + QStringLiteral(" mS");
    // A setting of 5 shows "50 mS" and waits 51 ms.
    Timer1.setInterval(value * 10 + 1);
    emit intervalChanged(intervalText_, value);
}

void BankReceive::Event_Activate()
{
    if (TimeIntRP < 1)
        TimeIntRP = 1;
    if (type_ < 6)
        setCaption(QStringLiteral("Receive Program Bank U") + QString::number(type_ + 1));
    else if (type_ == UserBanks)
        setCaption(QStringLiteral("Receive Program USER Banks"));
    else if (type_ == FactoryBanks)
        setCaption(QStringLiteral("Receive Program FACTORY Banks"));
    // Going through the slider's handler brings label, timer and listeners to the same value, even
    // when the setting has not changed.
    HScroll1_ValueChanged(int(TimeIntRP));
}

void BankReceive::cancel()
{
    close(Result::Cancelled);
}

void BankReceive::close(Transfer::Result result)
{
    Timer1.stop();
    TimerREC.stop();
    if (closed_)
        return;
    // Set before end() reports the result, so a cancel() called in response finds the receive
    // closed and reports nothing twice.
    closed_ = true;
    running_ = false;
    Rec_Midi_Module::stopListening(this);
    SysexSession::current().Receive_ON = false;
    MidiSession::current().Receive_TYPE = 0;
    end(result);
}

void BankReceive::setStatus(const QString &text)
{
    status_ = text;
    emit statusChanged(text);
}

void BankReceive::setCaption(const QString &text)
{
    caption_ = text;
    emit captionChanged(text);
}
