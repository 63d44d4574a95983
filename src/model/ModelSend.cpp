#include "model/ModelSend.h"

#include "keyboard/Key_Piano_Module.h"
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

void Send_NRPN(qint64 number, qint64 value)
{
    if (number < 0)
        return;
    const qint64 status = 176 + Key_Piano_Module::MIDI_CH;
    Send_CC(status, 99, number / 128);
    Send_CC(status, 98, number % 128);
    Send_CC(status, 6, value / 128);
    Send_CC(status, 38, value % 128);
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

void Dump_Request(qint64 command, qint64 a, qint64 b)
{
    if (theHooks.Dump_Request)
        theHooks.Dump_Request(command, a, b);
    else
        ZUR_MIDI_Module::Dump_Request(command, a, b);
}

void Send_BankProg_Change(qint64 bank, qint64 program)
{
    Send_CC(176 + Key_Piano_Module::MIDI_CH, 32, bank);
    MIDI_Module::Send_PR(192 + Key_Piano_Module::MIDI_CH, program);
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
