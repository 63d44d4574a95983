#include "sysex/ZUR_MIDI_Module.h"
#include "base/Dialogs.h"

#include "model/Declaration_Module.h"
#include "model/ModelEvents.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "sysex/SysexHooks.h"

#include <QPointer>
#include <QTimer>

#include <utility>

namespace ZUR_MIDI_Module
{

bool WRITE_ADD_toCOPY = false;
bool WRITE_ADD_toLIB = false;
bool WRITE_ADD_toPHAN = false;
bool WRITE_ADD_toSAVE = false;
bool WRITE_ADD_toWRITE = false;
QString DeviceStatus;
bool SaveAsked = false;

namespace
{

QPointer<QTimer> onLineTimer;
QPointer<QTimer> edTimer;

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

} // namespace

QTimer *TimerCjeckOnLine()
{
    return makeTimer(onLineTimer, &TimerCjeckOnLine_Action);
}

QTimer *TimerED()
{
    return makeTimer(edTimer, &TimerED_Action);
}

bool Dump_Request(const QByteArray &request)
{
    auto &h = SysexHooks::hooks();
    if (h.takeMidiDisabled())
        return true;
    if (request.isEmpty())
        return true;
    // Every request the instrument answers arms the on-line check, so an
    // instrument that went away shows OFF-LINE once one goes unanswered.
    if (expectsAnswer(request))
        Set_CheckOffLine();
    Declaration_Module::MIDIOutXBuffer = request;
    // Shift counts for the command that asks, not for whatever keys are
    // down when the answer comes in (a capital letter typed meanwhile).
    SaveAsked = h.shiftDown();
    if (SysexHooks::Send_sysex(Declaration_Module::MIDIOutXBuffer))
        return true;
    SaveAsked = false;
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
// to come: the user is told once, now.
void waitFor(bool &operation, bool (*request)())
{
    operation = true;
    if (!request()) {
        operation = false;
        Dialogs::message(QStringLiteral("Check connection."));
        return;
    }
    TimerED()->start();
}
} // namespace

void req_DUMP_toCOPY()
{
    waitFor(WRITE_ADD_toCOPY, &REQUEST_BUFFERS);
}

void req_DUMP_toLIB()
{
    waitFor(WRITE_ADD_toLIB, &BUFFER_REQUEST);
}

void req_DUMP_toPHAN()
{
    waitFor(WRITE_ADD_toPHAN, &BUFFER_REQUEST);
}

void req_DUMP_toSAVE()
{
    waitFor(WRITE_ADD_toSAVE, &REQUEST_BUFFERS);
}

void req_DUMP_toWRITE()
{
    waitFor(WRITE_ADD_toWRITE, &REQUEST_BUFFERS);
}

void Set_CheckOffLine()
{
    Declaration_Module::LINE_ON = false;
    TimerCjeckOnLine()->start();
}

void Set_OnOffLine(bool online)
{
    Declaration_Module::LINE_ON = online;
    emit ModelEvents::instance().onlineChanged(online);
}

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
        if (!Declaration_Module::LINE_ON)
            Set_OnOffLine(true);
    } else {
        text = QStringLiteral("Connected - Device Unknown");
    }
    DeviceStatus = text;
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
    Set_OnOffLine(Declaration_Module::LINE_ON);
}

Waiting takeWaiting()
{
    Waiting w;
    w.library = std::exchange(WRITE_ADD_toLIB, false);
    w.phantom = std::exchange(WRITE_ADD_toPHAN, false);
    w.write = std::exchange(WRITE_ADD_toWRITE, false);
    w.copy = std::exchange(WRITE_ADD_toCOPY, false);
    w.save = std::exchange(WRITE_ADD_toSAVE, false);
    return w;
}

void TimerED_Action()
{
    // What the time-out has to say is decided now; the boxes and the write
    // window open once the timer's action has returned.
    const Waiting w = takeWaiting();
    if (w.library || w.phantom || w.copy)
        Dialogs::messageLater(QStringLiteral("Check connection."));
    if (w.save || w.write)
        Dialogs::messageLater(QStringLiteral("Check connection."));
    if (w.write && !VAV_Mode_Module::is_STACK() && !VAV_Mode_Module::is_PLUS())
        Dialogs::later([] { SysexHooks::hooks().showWriteProgram(); });
}

void reset()
{
    WRITE_ADD_toCOPY = false;
    WRITE_ADD_toLIB = false;
    WRITE_ADD_toPHAN = false;
    WRITE_ADD_toSAVE = false;
    WRITE_ADD_toWRITE = false;
    DeviceStatus.clear();
    SaveAsked = false;
    delete onLineTimer.data();
    delete edTimer.data();
}

} // namespace ZUR_MIDI_Module
