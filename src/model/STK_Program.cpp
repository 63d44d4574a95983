#include "model/STK_Program.h"

#include "model/BankNames.h"
#include "model/BundleData.h"
#include "model/ModelHooks.h"
#include "model/Module_Plus.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/ZUR_Zip.h"
#include "model/newStackModule.h"

namespace
{

qint64 layerRef(quint8 b)
{
    return b == 255 ? 0 : b;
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
    return newStackModule::cleanNames() ? NameCL() : nameBytes(false);
}

QString STK_Program::trimName() const
{
    return newStackModule::cleanNames() ? NameCL() : Name().trimmed();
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

// --- messages ---

QByteArray STK_Program::make_EDIT_Data(bool isSplit, bool isPlus, const QByteArray &lower,
                                       const QByteArray &upper)
{
    setType(isSplit);
    return Module_Plus::PACK_EDIT_STACK(isSplit, isPlus, Data, lower, upper);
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

void STK_Program::SetNameCat(const QString &name, qint64 category)
{
    SetNameA(name);
    SetCat(category);
}

QString STK_Program::get_ProgAssign(bool isPlusBank, qint64 layer) const
{
    if (isPlusBank)
        return QString();
    if (layer == 0)
        return Declaration_Module::FormatBankProg(get_Bank_LOWER(), get_Program_LOWER());
    return Declaration_Module::FormatBankProg(get_Bank_UPPER(), get_Program_UPPER());
}

QByteArray STK_Program::make_ROM_Data(bool isSplit, qint64 bank, qint64 slot, const QByteArray &lower,
                                      const QByteArray &upper)
{
    setType(isSplit);
    return Module_Plus::PACK_ROM_STACK(isSplit, Data, lower, upper, bank, slot);
}
