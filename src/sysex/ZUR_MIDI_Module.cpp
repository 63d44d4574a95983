#include "sysex/ZUR_MIDI_Module.h"
#include "base/Dialogs.h"
#include "base/Miscellenous.h"
#include "base/SendRefusal.h"
#include "midi/MIDI_Port_Module.h"

#include "model/BankNames.h"
#include "model/ModelEvents.h"
#include "model/ModelSend.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/StackActs.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"
#include "sysex/DumpWait.h"
#include "sysex/SysexHooks.h"
#include "sysex/SysexSession.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace ZUR_MIDI_Module
{

namespace
{

SysexSession &session()
{
    return SysexSession::current();
}

DumpWait &waitInProgress()
{
    auto &current = session().dumpWait;
    if (!current)
        current = new DumpWait();
    return *current;
}

QTimer *makeTimer(QPointer<QTimer> &slot, void (*action)())
{
    if (!slot) {
        slot = new QTimer();
        slot->setInterval(2000);
        slot->setSingleShot(true);
        QObject::connect(slot.data(), &QTimer::timeout, action);
    }
    return slot.data();
}

bool expectsAnswer(const QByteArray &request)
{
    if (request.size() < 5)
        return false;
    switch (quint8(request.at(3))) {
    case SysexMessage::ProgramRequest:
    case SysexMessage::ProgramEditRequest:
    case SysexMessage::StackRequest:
    case SysexMessage::StackEditRequest:
    case SysexMessage::GlobalRequest:
        return true;
    default:
        return false;
    }
}

// An edit buffer asked for while the output refused an edit since the
// editor's whole edit buffer last went: the instrument would answer without
// that edit, and its answer would replace what the editor shows (a Write
// would store it). The editor's own goes first, as a store command's does.
bool caughtUpBefore(const QByteArray &request)
{
    if (request.size() < 5)
        return true;
    const ProgramSession &programs = SysexSession::programs();
    switch (quint8(request.at(3))) {
    case SysexMessage::ProgramEditRequest: {
        const VAV_Program *edit = programs.programEdit(int(VAV_Mode_Module::CUR_LAYER()));
        if (!edit)
            return true;
        const QByteArray whole = ModelSend::Format_VAV_Program_Edit(edit->Data);
        // One layer of a stack is not all the instrument edits.
        return ModelSend::catchUp([&whole] { return SysexHooks::Send_R_Sysex(whole); },
                                  !VAV_Mode_Module::EDIT_B());
    }
    case SysexMessage::StackEditRequest: {
        const STK_Program *stack = programs.stackEdit(int(newStackModule::getSM()));
        if (!stack)
            return true;
        return ModelSend::catchUp(
            [stack] { return StackActs::Send_Edit_DATA(SysexSession::programs(), *stack, false); }, true);
    }
    default:
        return true;
    }
}

} // namespace

DumpWait::DumpWait() : QObject(QCoreApplication::instance())
{
    timeout_.setInterval(2000);
    timeout_.setSingleShot(true);
    QObject::connect(&timeout_, &QTimer::timeout, this, &TimerED_Action);
}

QTimer *TimerCjeckOnLine()
{
    return makeTimer(session().onLineTimer, &TimerCjeckOnLine_Action);
}

bool Dump_Request(const QByteArray &request)
{
    auto &h = SysexHooks::hooks();
    if (Miscellenous::takeMidiDisabled())
        return true;
    if (request.isEmpty())
        return true;
    if (!caughtUpBefore(request))
        return false;
    // Every request the instrument answers arms the on-line check, so an
    // instrument that went away shows OFF-LINE once one goes unanswered.
    if (expectsAnswer(request))
        Set_CheckOffLine();
    // Shift counts for the command that asks, not for whatever keys are
    // down when the answer comes in (a capital letter typed meanwhile).
    session().SaveAsked = h.shiftDown();
    if (SysexHooks::Send_sysex(request))
        return true;
    session().SaveAsked = false;
    return false;
}

bool BUFFER_REQUEST()
{
    return Dump_Request(SysexMessage::editBufferRequest(VAV_Mode_Module::is_STACK()));
}

bool REQUEST_BUFFERS()
{
    return Dump_Request(
        SysexMessage::editBufferRequest(VAV_Mode_Module::is_STACK() || VAV_Mode_Module::is_PLUS()));
}

namespace
{
// An operation waits for the edit buffer only when its request went out; a
// request that could not be sent has no answer, no time-out and no window
// to come: the user is told once, now. The operation waits before the
// request goes out, since the answer may arrive while it is being sent.
void waitFor(bool Waiting::*operation, bool (*request)())
{
    waitInProgress().operations.*operation = true;
    const QPointer<DumpWait> &current = session().dumpWait;
    if (!request()) {
        if (current) {
            current->operations.*operation = false;
            if (!current->operations.any() && !current->armed())
                delete current.data();
        }
        Dialogs::message(SendRefusal::reason());
        return;
    }
    // An answer that came while the request was sent has ended the wait.
    if (current)
        current->arm();
}
} // namespace

void wait(const Waiting &operations)
{
    if (!operations.any())
        return;
    Waiting &w = waitInProgress().operations;
    w.library |= operations.library;
    w.phantom |= operations.phantom;
    w.write |= operations.write;
    w.copy |= operations.copy;
    w.save |= operations.save;
    session().dumpWait->arm();
}

Waiting waiting()
{
    const DumpWait *current = session().dumpWait;
    return current ? current->operations : Waiting{};
}

bool waitingForDump()
{
    const DumpWait *current = session().dumpWait;
    return current && current->armed();
}

void req_DUMP_toCOPY()
{
    waitFor(&Waiting::copy, &REQUEST_BUFFERS);
}

void req_DUMP_toLIB()
{
    waitFor(&Waiting::library, &BUFFER_REQUEST);
}

void req_DUMP_toPHAN()
{
    waitFor(&Waiting::phantom, &BUFFER_REQUEST);
}

void req_DUMP_toSAVE()
{
    waitFor(&Waiting::save, &REQUEST_BUFFERS);
}

void req_DUMP_toWRITE()
{
    waitFor(&Waiting::write, &REQUEST_BUFFERS);
}

void Set_CheckOffLine()
{
    SysexSession::current().LINE_ON = false;
    TimerCjeckOnLine()->start();
}

void Set_OnOffLine(bool online)
{
    SysexSession::current().LINE_ON = online;
    emit ModelEvents::instance().onlineChanged(online);
}

bool outputWent()
{
    if (!MIDI_Port_Module::OutputGone())
        return false;
    Set_OnOffLine(false);
    return true;
}

// Reader of outside input: the instrument's identity reply.
void DeviceInq(const QByteArray &reply)
{
    if (reply.size() < 7)
        return;
    const quint8 family = quint8(reply.at(6));
    QString text;
    if (family == 0x58 || family == 0x59) {
        // Too short to hold the version bytes: not an answer worth showing.
        if (reply.size() < 12)
            return;
        text = (family == 0x58 ? QStringLiteral(" VA-Z8 :  OS version: ")
                               : QStringLiteral(" VA-Z8 Module :  OS version: ")) +
               QString::number(quint8(reply.at(10))) + QLatin1Char('.') +
               QString::number(quint8(reply.at(11)));
        if (!SysexSession::current().LINE_ON)
            Set_OnOffLine(true);
    } else {
        text = QStringLiteral("Connected - Device Unknown");
    }
    session().DeviceStatus = text;
    emit ModelEvents::instance().deviceStatusChanged(text);
}

QString Display_Excl(const QByteArray &s)
{
    QString out;
    out.reserve(s.size() * 3);
    for (int i = 0; i < s.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(' ');
        out += QString::number(quint8(s.at(i)), 16).toUpper();
    }
    return out;
}

void TimerCjeckOnLine_Action()
{
    Set_OnOffLine(SysexSession::current().LINE_ON);
}

Waiting takeWaiting()
{
    QPointer<DumpWait> &current = session().dumpWait;
    if (!current)
        return {};
    const Waiting w = current->operations;
    current->end();
    current = nullptr;
    return w;
}

void TimerED_Action()
{
    // What the time-out has to say is decided now; the boxes and the write
    // window open once the timer's action has returned.
    const Waiting w = takeWaiting();
    const bool tellWaiting = w.library || w.phantom || w.copy;
    const bool tellWrite = w.save || w.write;
    // The window writes into the instrument's memory: it opens over an
    // instrument that did not answer, but not when a fresh look finds that
    // nothing can reach it (its output gone, or the MIDI system ended).
    const bool writeWindow = w.write && !VAV_Mode_Module::is_STACK() && !VAV_Mode_Module::is_PLUS() &&
                             SysexHooks::outputReadyAfresh();
    if (!tellWaiting && !tellWrite)
        return;
    // One step: each box waits for its answer before the next, and the
    // write window opens once the last is answered, not while one waits
    // (a box's own event loop would run a step of its own and put what it
    // opens above the box).
    Dialogs::later([tellWaiting, tellWrite, writeWindow] {
        if (tellWaiting)
            Dialogs::message(QStringLiteral("Check connection."));
        if (tellWrite)
            Dialogs::message(QStringLiteral("Check connection."));
        if (writeWindow)
            SysexHooks::hooks().showWriteProgram();
    });
}

} // namespace ZUR_MIDI_Module
