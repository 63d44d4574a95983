/*
 * Passes the model's outgoing traffic through one shared set of hooks, so the layer that really
 * sends can be exchanged without touching callers. Only catchUp adds a decision of its own, and
 * the program edit message is built directly by SysexMessage.
 */
#include "model/ModelSend.h"

#include "base/Hook.h"
#include "model/BankNames.h"
#include "model/SysexMessage.h"

namespace ModelSend
{

namespace
{
Hooks theHooks;
}

Hooks &hooks()
{
    return theHooks;
}

void Send_CC(qint64 status, qint64 data1, qint64 data2)
{
    theHooks.Send_CC(status, data1, data2);
}

void Send_Controller(qint64 controller, qint64 value)
{
    theHooks.Send_Controller(controller, value);
}

void Send_NRPN(qint64 number, qint64 value)
{
    theHooks.Send_NRPN(number, value);
}

void Send_sysex(const QByteArray &message)
{
    theHooks.Send_sysex(message);
}

bool Send_R_Sysex(const QByteArray &message)
{
    return theHooks.Send_R_Sysex(message);
}

bool checkConnection()
{
    return theHooks.checkConnection();
}

bool catchUp(const std::function<bool()> &whole, bool complete)
{
    // With nothing lacking, whole is not called and the caller may go on at once.
    if (!theHooks.editsLacking())
        return true;
    if (!whole())
        return false;
    // The record is cleared only after whole succeeded; after a partial resend it stays, so the
    // next catchUp sends again.
    if (complete)
        theHooks.editsCaughtUp();
    return true;
}

void Dump_Request(const QByteArray &request)
{
    theHooks.Dump_Request(request);
}

void Send_BankProg_Change(qint64 bank, qint64 program)
{
    theHooks.Send_BankProg_Change(bank, program);
}

QByteArray Format_VAV_Program_Edit(const QByteArray &image)
{
    return SysexMessage::programEditDump(image);
}

bool Send_Write_Program(const VAV_Program &program, qint64 bank, qint64 place)
{
    return theHooks.Send_Write_Program(program, bank, place);
}

void Write_Stack(const QByteArray &stack, const QByteArray &lower, const QByteArray &upper, qint64 bank,
                 qint64 slot)
{
    theHooks.Write_Stack(stack, lower, upper, bank, slot);
}

} // namespace ModelSend
