#include "model/StackActs.h"

#include "model/BankNames.h"
#include "model/ModelEvents.h"
#include "model/ModelSend.h"
#include "model/Module_Plus.h"
#include "model/ProgramActs.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/Stack_Module.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"

namespace StackActs
{

namespace
{

QByteArray storedImage(const ProgramSession &session, qint64 bank, qint64 slot)
{
    const auto program = session.programAt(bank, slot);
    return program ? program->Data : QByteArray();
}

// Makes the stack's reference the layer's current program and captions the
// panel with it. With copy the stored program goes into the edit buffer;
// without it the edit buffer keeps the program that arrived with the stack.
void loadLayer(ProgramSession &session, int layer, qint64 bank, qint64 slot, bool copy)
{
    // A reference from the instrument or a file that names no stored program
    // leaves the edit buffer as it is.
    const auto source = session.programAt(bank, slot);
    const auto edit = session.programEdit(layer);
    if (!edit || (!source && copy))
        return;
    // The program that came with the stack is the one at the stack's
    // reference as well.
    if (source)
        session.takeSlotIntoEdit(layer, bank, slot, copy ? source->Data : edit->Data);
    if (source)
        emit ModelEvents::instance().stackLayerCaptionChanged(
            layer, QLatin1String(layer == 0 ? "LOWER: " : "UPPER: ") +
                       Declaration_Module::FormatBankProg(bank, slot) + QStringLiteral("   ") +
                       edit->NameCL());
}

} // namespace

void takeStackLayers(ProgramSession &session, const STK_Program &stack, bool loadLayers)
{
    if (loadLayers) {
        set_LOWER_Program(session, stack);
        set_UPPER_Program(session, stack);
    } else {
        // The programs came with the stack: the layers and the captions name
        // them at the stack's references all the same.
        loadLayer(session, 0, stack.get_Bank_LOWER(), stack.get_Program_LOWER(), false);
        loadLayer(session, 1, stack.get_Bank_UPPER(), stack.get_Program_UPPER(), false);
    }
}

void set_LOWER_Program(ProgramSession &session, const STK_Program &stack)
{
    loadLayer(session, 0, stack.get_Bank_LOWER(), stack.get_Program_LOWER(), true);
}

void set_UPPER_Program(ProgramSession &session, const STK_Program &stack)
{
    loadLayer(session, 1, stack.get_Bank_UPPER(), stack.get_Program_UPPER(), true);
}

void SetStackChange(STK_Program &stack, qint64 offset, qint64 value)
{
    // The offset comes from an NRPN of the instrument: only the record's own bytes.
    if (offset < 0 || offset >= STK_Program::ImageSize || offset >= stack.Data.size())
        return;
    // The record keeps the byte it is given (the callers limit what comes
    // from outside); its control shows it within the control's range.
    stack.Data[offset] = char(value & 0xFF);
    Stack_Module::show(offset, value);
}

QByteArray make_EDIT_Data(const ProgramSession &session, STK_Program &stack, bool isSplit, bool isPlus)
{
    const VAV_Program *lower = session.programEdit(0);
    const VAV_Program *upper = session.programEdit(1);
    return stack.make_EDIT_Data(isSplit, isPlus, lower ? lower->Data : QByteArray(),
                                upper ? upper->Data : QByteArray());
}

QByteArray make_ROM_Data(const ProgramSession &session, STK_Program &stack, bool isSplit, qint64 bank,
                         qint64 slot)
{
    const qint64 plus = Module_Plus::getPPB(isSplit, bank);
    if (plus < 0)
        return stack.make_ROM_Data(isSplit, bank, slot, QByteArray(), QByteArray());
    return stack.make_ROM_Data(isSplit, bank, slot, storedImage(session, plus, slot),
                               storedImage(session, plus + 1, slot));
}

bool Send_Edit_DATA(ProgramSession &session, const STK_Program &stack, bool toEditBuffer)
{
    const bool split = VAV_Mode_Module::is_SPLIT();
    // A copy goes, marked with the mode's kind: this may be a bank's record
    // or the stack edit buffer itself, and neither changes by being sent.
    STK_Program sent(newStackModule::getSM());
    sent.CopyFrom(stack);
    const QByteArray message = make_EDIT_Data(session, sent, split, VAV_Mode_Module::is_PLUS());
    // Heard only: nothing of the editor changes, whether it left or not.
    if (!toEditBuffer)
        return ModelSend::Send_R_Sysex(message);
    return ProgramSession::sendThenApply([&message] { return ModelSend::Send_R_Sysex(message); },
                                         [&session, &sent] {
                                             const int mode = int(newStackModule::getSM());
                                             session.takeStackIntoEdit(mode, sent.Data);
                                             takeStackLayers(session, *session.stackEdit(mode));
                                         });
}

void Write(const ProgramSession &session, const STK_Program &stack, qint64 bank, qint64 slot)
{
    const bool split = stack.byteAt(STK_Program::TypeOffset) == 2;
    const qint64 plus = Module_Plus::getPPB(split, bank);
    const QByteArray lower = plus >= 0 ? storedImage(session, plus, slot) : QByteArray();
    const QByteArray upper = plus >= 0 ? storedImage(session, plus + 1, slot) : QByteArray();
    ModelSend::Write_Stack(stack.Data, lower, upper, bank, slot);
}

void Send_NameCat(const STK_Program &stack)
{
    ModelSend::Send_NRPN(STK_Program::NrpnBase + STK_Program::CategoryOffset,
                         stack.byteAt(STK_Program::CategoryOffset));
    for (int k = STK_Program::NameOffset; k < STK_Program::NameOffset + STK_Program::NameLength; ++k)
        ModelSend::Send_NRPN(STK_Program::NrpnBase + k, stack.byteAt(k));
}

bool WriteSaveEB_Stack(STK_Program &stack, const QString &name, qint64 category, qint64 bank, qint64 slot)
{
    stack.SetNameCat(name, category);
    using Written = ProgramSession::Written;
    return ProgramSession::sendStoreCommand(
        {stack.get_Type() == 2 ? Written::SplitStack : Written::DoubleStack, bank, slot, {}},
        [&stack] { return Send_Edit_DATA(ProgramSession::current(), stack, false); }, true,
        [&stack, bank, slot] {
            Send_NameCat(stack);
            return ModelSend::Send_R_Sysex(SysexMessage::stackStore(int(bank), int(slot)));
        },
        [bank, slot] { ModelSend::Dump_Request(SysexMessage::stackRequest(int(bank), int(slot))); });
}

} // namespace StackActs
