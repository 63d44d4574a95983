#include "model/ModelSend.h"

#include "keyboard/Key_Piano_Module.h"
#include "model/Declaration_Module.h"
#include "model/Declarations.h"
#include "sysex/ZUR_Zip.h"

namespace ModelSend {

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
    if (theHooks.Send_CC)
        theHooks.Send_CC(status, data1, data2);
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
    if (theHooks.Send_sysex)
        theHooks.Send_sysex(message);
}

void Send_R_Sysex(const QByteArray &message)
{
    Declaration_Module::MIDIOutXBuffer = message;
    Send_sysex(message);
}

void Dump_Request(qint64 command, qint64 a, qint64 b)
{
    if (theHooks.Dump_Request)
        theHooks.Dump_Request(command, a, b);
}

void Send_BankProg_Change(qint64 bank, qint64 program)
{
    if (theHooks.Send_BankProg_Change)
        theHooks.Send_BankProg_Change(bank, program);
}

QByteArray Format_VAV_Program_Edit(const QByteArray &image)
{
    QByteArray m = Declarations::QHEAD;
    m.append(char(0x03));
    m.append(ZUR_Zip::PackData(image));
    m.append(char(0xF7));
    return m;
}

} // namespace ModelSend

namespace ModelSend {

void Send_Write_Program(const VAV_Program &program, qint64 bank, qint64 place, bool refresh)
{
    if (theHooks.Send_Write_Program)
        theHooks.Send_Write_Program(program, bank, place, refresh);
}

} // namespace ModelSend
