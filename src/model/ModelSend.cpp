#include "model/ModelSend.h"

#include "midi/MIDI_Module.h"
#include "model/Declaration_Module.h"
#include "sysex/SysexMessage.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "sysex/ZZZZZ.h"

namespace ModelSend
{

static Hooks theHooks;

Hooks &hooks()
{
    return theHooks;
}

void reset()
{
    theHooks = Hooks();
}

void Send_CC(qint64 status, qint64 data1, qint64 data2)
{
    MIDI_Module::Send_CC(status, data1, data2);
}

void Send_Controller(qint64 controller, qint64 value)
{
    MIDI_Module::Send_Controller(controller, value);
}

void Send_NRPN(qint64 number, qint64 value)
{
    MIDI_Module::Send_NRPN(number, value);
}

void Send_sysex(const QByteArray &message)
{
    MIDI_Module::Send_sysex(message);
}

void Send_R_Sysex(const QByteArray &message)
{
    Declaration_Module::MIDIOutXBuffer = message;
    MIDI_Module::Send_R_Sysex(message);
}

void Dump_Request(const QByteArray &request)
{
    if (theHooks.Dump_Request)
        theHooks.Dump_Request(request);
    else
        ZUR_MIDI_Module::Dump_Request(request);
}

void Send_BankProg_Change(qint64 bank, qint64 program)
{
    MIDI_Module::Send_BankProg_Change(bank, program);
}

QByteArray Format_VAV_Program_Edit(const QByteArray &image)
{
    return SysexMessage::programEditDump(image);
}

void Send_Write_Program(const VAV_Program &program, qint64 bank, qint64 place, bool refresh)
{
    if (theHooks.Send_Write_Program)
        theHooks.Send_Write_Program(program, bank, place, refresh);
    else
        ZZZZZ::Send_Write_Program(program, bank, place, refresh);
}

} // namespace ModelSend
