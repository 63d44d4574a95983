// Choosing a stored program for an edit layer, or a stored stack for the
// current stack mode, locally and on the instrument.
#include "midi/MIDI_Internal.h"
#include "midi/MIDI_Module.h"

#include "model/BankNames.h"
#include "model/ModelEvents.h"
#include "model/ModelSend.h"
#include "model/ProgramActs.h"
#include "model/STK_Program.h"
#include "model/StackActs.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"
#include <QVector>

namespace MIDI_Module
{

using detail::session;

namespace
{

bool validLayer(qint64 layer)
{
    return layer == 0 || layer == 1;
}

// Steps A2 to A7 (and the program variant's share of them): numbers, edit
// buffer, name display, list selections.
void selectProgramLocally(qint64 layer, qint64 bank, qint64 program)
{
    const auto L = static_cast<size_t>(layer);
    session().Cur_SBn[L] = bank;
    session().Cur_SPr[L] = program;
    if (const auto &edit = session().programEdit(L)) {
        const auto stored = session().programAt(bank, program);
        session().takeSlotIntoEdit(int(layer), bank, program, stored ? stored->Data : QByteArray());
    }
    // The bank browser and the Program Bank Manager select the current
    // place of the layer in use.
    session().selectionChanged(layer != 0 ? ModelEvents::LayerB : ModelEvents::LayerA);
}

void sendProgramSelection(qint64 layer, bool request)
{
    const auto L = static_cast<size_t>(layer);
    if (VAV_Mode_Module::EDIT_B()) {
        // In a stack mode each layer's program is chosen by its own NRPNs.
        if (layer == 0) {
            Send_NRPN(1088, session().Cur_SBn[0]);
            Send_NRPN(1089, session().Cur_SPr[0]);
        } else {
            Send_NRPN(1120, session().Cur_SBn[L]);
            Send_NRPN(1121, session().Cur_SPr[L]);
        }
        return;
    }
    Send_BankProg_Change(session().Cur_SBn[L], session().Cur_SPr[L]);
    if (request)
        ModelSend::Dump_Request(
            SysexMessage::programRequest(int(session().Cur_SBn[L]), int(session().Cur_SPr[L])));
}

// Steps D2 to D6: numbers, lists, stack edit buffer and its display. False
// in normal mode, where nothing is shown or sent.
bool selectStackLocally(qint64 bank, qint64 program)
{
    newStackModule::set_STK_B(bank);
    newStackModule::set_STK_P(program);
    // The stack list and the Stack Manager select the current stack.
    session().selectionChanged(ModelEvents::LayerStack);
    if (!VAV_Mode_Module::is_SPLIT() && !VAV_Mode_Module::is_DOUBLE())
        return false;
    const qint64 m = newStackModule::getSM();
    if (!session().stackEdit(int(m)))
        return true;
    const auto stored = newStackModule::stackAt(VAV_Mode_Module::is_SPLIT(), bank, program);
    session().takeStackIntoEdit(int(m), stored && stored->OK() ? stored->Data : STK_Program(m).Data);
    StackActs::takeStackLayers(session(), *session().stackEdit(int(m)));
    return true;
}

void sendStackSelection(bool request)
{
    Send_BankProg_Change(newStackModule::cur_STK_B(), newStackModule::cur_STK_P());
    if (request)
        ModelSend::Dump_Request(
            SysexMessage::stackRequest(int(newStackModule::cur_STK_B()), int(newStackModule::cur_STK_P())));
}

} // namespace

QVector<QPair<QString, QString>> ProgramBankMenuTexts()
{
    const qint64 b = session().Cur_SBn[static_cast<size_t>(VAV_Mode_Module::CUR_LAYER())];
    const QString t = Declaration_Module::BankProgName(b);
    return {{QStringLiteral("ReceiveBankReceiveCurrentBank"), QStringLiteral("Receive Program Bank ") + t},
            {QStringLiteral("TransmitBankTransmitCurrentBank"), QStringLiteral("Transmit Program Bank ") + t},
            {QStringLiteral("LoadProgramBankToCurrentBank"), QStringLiteral("Program Bank ") + t},
            {QStringLiteral("SaveProgramBankCurrentBank"), QStringLiteral("Program Bank ") + t}};
}

void Select_VoiceBankProgram(qint64 layer, qint64 bank, qint64 program, bool send, bool request)
{
    if (program < 0 || !validLayer(layer))
        return;
    selectProgramLocally(layer, bank, program);
    if (send)
        sendProgramSelection(layer, request);
}

void Select_VoiceBankProgram_L(qint64 layer, qint64 bank, qint64 program, bool send)
{
    if (program < 0 || !validLayer(layer))
        return;
    // The edit buffer is loaded here as well: in a stack mode no request goes
    // out, so nothing else would ever bring the chosen program in.
    selectProgramLocally(layer, bank, program);
    if (send)
        sendProgramSelection(layer, true);
}

void Select_Group(qint64 group)
{
    const qint64 L = VAV_Mode_Module::CUR_LAYER();
    const qint64 p = session().Cur_SPr[static_cast<size_t>(L)];
    Select_VoiceBankProgram(L, session().Cur_SBn[static_cast<size_t>(L)], 8 * group + p % 8, true, true);
}

void Select_Prog(qint64 place)
{
    const qint64 L = VAV_Mode_Module::CUR_LAYER();
    const qint64 p = session().Cur_SPr[static_cast<size_t>(L)];
    Select_VoiceBankProgram(L, session().Cur_SBn[static_cast<size_t>(L)], 8 * (p / 8) + place, true, true);
}

void Select_Bank(qint64 bank)
{
    const qint64 L = VAV_Mode_Module::CUR_LAYER();
    Select_VoiceBankProgram(L, bank, session().Cur_SPr[static_cast<size_t>(L)], true, true);
}

void Select_StackBankProgram(qint64 bank, qint64 program, bool send, bool request)
{
    if (program < 0)
        return;
    if (!selectStackLocally(bank, program))
        return;
    if (send)
        sendStackSelection(request);
}

void Select_StackBankProgram_L(qint64 bank, qint64 program, bool send)
{
    if (program < 0)
        return;
    if (!selectStackLocally(bank, program))
        return;
    if (send)
        sendStackSelection(true);
}

void Select_STACK_Group(qint64 group)
{
    const qint64 p = newStackModule::cur_STK_P();
    Select_StackBankProgram(newStackModule::cur_STK_B(), 8 * group + p % 8, true, true);
}

void Select_STACK_Prog(qint64 place)
{
    const qint64 p = newStackModule::cur_STK_P();
    Select_StackBankProgram(newStackModule::cur_STK_B(), 8 * (p / 8) + place, true, true);
}

} // namespace MIDI_Module
