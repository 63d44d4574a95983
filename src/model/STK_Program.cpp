#include "model/STK_Program.h"

#include "model/BundleData.h"
#include "model/Declarations.h"
#include "model/ModelEvents.h"
#include "model/ModelHooks.h"
#include "model/ModelSend.h"
#include "model/Module_Plus.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/Stack_Module.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/ZUR_Zip.h"
#include "model/newStackModule.h"

namespace
{

qint64 layerRef(quint8 b)
{
    return b == 255 ? 0 : b;
}

QByteArray programImage(qint64 bank, qint64 slot)
{
    const auto program = ProgramSession::current().programAt(bank, slot);
    return program ? program->Data : QByteArray();
}

} // namespace

STK_Program::STK_Program(qint64 kind)
{
    Initialize_Stack(kind);
}

quint8 STK_Program::byteAt(qint64 i) const
{
    return i >= 0 && i < Data.size() ? quint8(Data.at(i)) : quint8(0);
}

void STK_Program::setByte(qint64 i, qint64 v)
{
    if (i >= 0 && i < Data.size())
        Data[i] = char(v & 0xFF);
}

// --- the record ---

qint64 STK_Program::get_Type() const
{
    return byteAt(TypeOffset) == 2 ? 2 : 3;
}

QString STK_Program::nameBytes(bool clean) const
{
    QByteArray name(NameLength, ' ');
    for (int k = 0; k < NameLength; ++k) {
        const int at = NameOffset + k;
        if (at >= Data.size())
            break;
        // Cleaning is for the eye only: the record keeps its bytes.
        const quint8 b = quint8(Data.at(at));
        name[k] = char(clean && b < 20 ? 32 : b);
    }
    return QString::fromLatin1(name);
}

QString STK_Program::NameCL() const
{
    return nameBytes(true);
}

QString STK_Program::Name() const
{
    return ProgramSession::current().MACX ? NameCL() : nameBytes(false);
}

QString STK_Program::trimName() const
{
    return ProgramSession::current().MACX ? NameCL() : Name().trimmed();
}

QString STK_Program::trimNameCL() const
{
    return NameCL().trimmed();
}

qint64 STK_Program::Cat() const
{
    // As for a program: read without writing, a value past the list as 0.
    const quint8 v = byteAt(CategoryOffset);
    return v > 25 ? 0 : v;
}

QString STK_Program::Category() const
{
    return ModelHooks::categoryLabel(Cat());
}

void STK_Program::SetCat(qint64 cat)
{
    setByte(CategoryOffset, cat);
}

void STK_Program::SetData(const QByteArray &image, qint64 kind)
{
    if (image.size() != ImageSize) {
        Initialize_Stack(kind);
        return;
    }
    Data = QByteArray(image.constData(), image.size());
}

void STK_Program::Initialize_Stack(qint64 kind)
{
    if (kind == -1)
        kind = VAV_Mode_Module::is_SPLIT() ? 0 : 1;
    // The bundle falls back to built-in 150-byte stacks when a data file is
    // missing or damaged, so a new stack is always a whole record.
    if (kind == 0)
        Data = x_Default_Split::Default_Split();
    else if (kind == 1)
        Data = x_Default_Double::Default_Double();
    else
        return;
    Data.detach();
}

void STK_Program::setType(bool isSplit)
{
    setByte(TypeOffset, isSplit ? 2 : 3);
}

void STK_Program::CopyFrom(const STK_Program &other)
{
    Data = QByteArray(other.Data.constData(), other.Data.size());
}

QByteArray STK_Program::GetData() const
{
    return QByteArray(Data.constData(), Data.size());
}

void STK_Program::SetNameA(const QString &name)
{
    // One byte a character, as Name reads it back.
    const QByteArray padded = (name + QString(NameLength, QLatin1Char(' '))).toLatin1();
    for (int k = 0; k < NameLength; ++k)
        setByte(NameOffset + k, quint8(padded.at(k)));
}

qint64 STK_Program::get_Bank_LOWER() const
{
    return layerRef(byteAt(LowerBankOffset));
}

qint64 STK_Program::get_Program_LOWER() const
{
    return layerRef(byteAt(LowerProgramOffset));
}

qint64 STK_Program::get_Bank_UPPER() const
{
    return layerRef(byteAt(UpperBankOffset));
}

qint64 STK_Program::get_Program_UPPER() const
{
    return layerRef(byteAt(UpperProgramOffset));
}

// Makes the stack's reference the layer's current program and captions the
// panel with it. With copy the stored program goes into the edit buffer;
// without it the edit buffer keeps the program that arrived with the stack.
static void loadLayer(int layer, qint64 bank, qint64 slot, bool copy)
{
    // A reference from the instrument or a file that names no stored program
    // leaves the edit buffer as it is.
    const auto source = ProgramSession::current().programAt(bank, slot);
    const auto edit = ProgramSession::current().programEdit(layer);
    if (!edit || (!source && copy))
        return;
    // The program that came with the stack is the one at the stack's
    // reference as well.
    if (source)
        ProgramSession::current().takeSlotIntoEdit(layer, bank, slot, copy ? source->Data : edit->Data);
    if (source)
        emit ModelEvents::instance().stackLayerCaptionChanged(
            layer, QLatin1String(layer == 0 ? "LOWER: " : "UPPER: ") +
                       Declaration_Module::FormatBankProg(bank, slot) + QStringLiteral("   ") +
                       edit->NameCL());
}

void STK_Program::Display_Stack(bool loadLayers) const
{
    const qint64 shown = qMin<qint64>(Data.size(), ImageSize);
    for (qint64 i = 0; i < shown; ++i)
        Stack_Module::showValue(i, byteAt(i));
    // The stack panel shows the whole stack edit buffer anew.
    emit ModelEvents::instance().editBufferChanged(ModelEvents::LayerStack);
    if (loadLayers) {
        set_LOWER_Program();
        set_UPPER_Program();
    } else {
        // The programs came with the stack: the layers and the captions name
        // them at the stack's references all the same.
        loadLayer(0, get_Bank_LOWER(), get_Program_LOWER(), false);
        loadLayer(1, get_Bank_UPPER(), get_Program_UPPER(), false);
    }
}

void STK_Program::SetStackChange(qint64 offset, qint64 value)
{
    // The offset comes from an NRPN of the instrument: only the record's own bytes.
    if (offset < 0 || offset >= ImageSize || offset >= Data.size())
        return;
    // The record keeps the byte it is given (the callers limit what comes
    // from outside); its control shows it within the control's range.
    Data[offset] = char(value & 0xFF);
    Stack_Module::show(offset, value);
}

void STK_Program::set_LOWER_Program() const
{
    loadLayer(0, get_Bank_LOWER(), get_Program_LOWER(), true);
}

void STK_Program::set_UPPER_Program() const
{
    loadLayer(1, get_Bank_UPPER(), get_Program_UPPER(), true);
}

// --- messages ---

void STK_Program::Send_Edit_DATA(bool toEditBuffer) const
{
    const bool split = VAV_Mode_Module::is_SPLIT();
    // A copy goes, marked with the mode's kind: this may be a bank's record
    // or the stack edit buffer itself, and neither changes by being sent.
    STK_Program sent(newStackModule::getSM());
    sent.CopyFrom(*this);
    sent.setType(split);
    const QByteArray message = sent.make_EDIT_Data(split, VAV_Mode_Module::is_PLUS());
    // Heard only: nothing of the editor changes, whether it left or not.
    if (!toEditBuffer) {
        ModelSend::Send_R_Sysex(message);
        return;
    }
    ProgramSession::sendThenApply([&message] { return ModelSend::Send_R_Sysex(message); },
                                  [&sent] {
                                      ProgramSession &session = ProgramSession::current();
                                      const int mode = int(newStackModule::getSM());
                                      session.takeStackIntoEdit(mode, sent.Data);
                                      session.stackEdit(mode)->Display_Stack();
                                  });
}

QByteArray STK_Program::make_EDIT_Data(bool isSplit, bool isPlus)
{
    setType(isSplit);
    const auto &lower = ProgramSession::current().programEdit(0);
    const auto &upper = ProgramSession::current().programEdit(1);
    return Module_Plus::PACK_EDIT_STACK(isSplit, isPlus, Data, lower ? lower->Data : QByteArray(),
                                        upper ? upper->Data : QByteArray());
}

void STK_Program::loadPlusData(const QByteArray &message, qint64 bank, qint64 slot, bool split)
{
    // The parts are unpacked where the message holds them.
    const QByteArrayView stackPart =
        QByteArrayView(message).first(qMin<qsizetype>(message.size(), SysexMessage::StackDumpLength));
    SetData(ZUR_Zip::UnPackData(stackPart), split ? 0 : 1);
    if (message.size() != SysexMessage::StackPlusDumpLength)
        return;
    VOICE_DN = ZUR_Zip::UnPackData(SysexMessage::programWindowView(message, 155));
    VOICE_UP = ZUR_Zip::UnPackData(SysexMessage::programWindowView(message, 750));
    const qint64 plus = Module_Plus::getPPB(split, bank);
    const bool validSlot = slot >= 0 && slot <= 127;
    if (plus >= 0 && validSlot) {
        // The layers point at the plus bank's programs. Reading a message
        // stores nothing of the editor's: the programs stay in VOICE_DN and
        // VOICE_UP until a send puts them in place.
        setByte(LowerBankOffset, plus);
        setByte(LowerProgramOffset, slot);
        setByte(UpperBankOffset, plus + 1);
        setByte(UpperProgramOffset, slot);
        return;
    }
    for (const int at : {LowerBankOffset, UpperBankOffset})
        if (byteAt(at) > 20)
            setByte(at, 0);
    for (const int at : {LowerProgramOffset, UpperProgramOffset})
        if (byteAt(at) > 127)
            setByte(at, 0);
}

void STK_Program::load_PlusData_D(const QByteArray &message, qint64 bank, qint64 slot)
{
    loadPlusData(message, bank, slot, false);
}

void STK_Program::load_PlusData_S(const QByteArray &message, qint64 bank, qint64 slot)
{
    loadPlusData(message, bank, slot, true);
}

QByteArray STK_Program::build_Stack_ROM(qint64 bank, qint64 slot) const
{
    return SysexMessage::stackEntry(int(bank), int(slot), Data);
}

void STK_Program::Write(qint64 bank, qint64 slot)
{
    const bool split = byteAt(TypeOffset) == 2;
    const qint64 plus = Module_Plus::getPPB(split, bank);
    const QByteArray lower = plus >= 0 ? programImage(plus, slot) : QByteArray();
    const QByteArray upper = plus >= 0 ? programImage(plus + 1, slot) : QByteArray();
    ModelSend::Write_Stack(Data, lower, upper, bank, slot);
}

void STK_Program::SetNameCat(const QString &name, qint64 category, bool send)
{
    SetNameA(name);
    SetCat(category);
    if (!send)
        return;
    ModelSend::Send_NRPN(NrpnBase + CategoryOffset, byteAt(CategoryOffset));
    for (int k = NameOffset; k < NameOffset + NameLength; ++k)
        ModelSend::Send_NRPN(NrpnBase + k, byteAt(k));
}

void STK_Program::WriteSaveEB_Stack(const QString &name, qint64 category, qint64 bank, qint64 slot)
{
    SetNameCat(name, category, true);
    ModelSend::Send_sysex(SysexMessage::stackStore(int(bank), int(slot)));
    ModelSend::Dump_Request(SysexMessage::stackRequest(int(bank), int(slot)));
}

QString STK_Program::get_ProgAssign(bool isPlusBank, qint64 layer) const
{
    if (isPlusBank)
        return QString();
    if (layer == 0)
        return Declaration_Module::FormatBankProg(get_Bank_LOWER(), get_Program_LOWER());
    return Declaration_Module::FormatBankProg(get_Bank_UPPER(), get_Program_UPPER());
}

QByteArray STK_Program::make_ROM_Data(bool isSplit, qint64 bank, qint64 slot)
{
    setType(isSplit);
    const qint64 plus = Module_Plus::getPPB(isSplit, bank);
    if (plus < 0)
        return Module_Plus::PACK_ROM_STACK(isSplit, Data, QByteArray(), QByteArray(), bank, slot);
    return Module_Plus::PACK_ROM_STACK(isSplit, Data, programImage(plus, slot), programImage(plus + 1, slot),
                                       bank, slot);
}
