#include "model/VAV_Program.h"

#include "base/Log.h"
#include "model/Declarations.h"
#include "model/InitialProgram.h"
#include "model/ModelHooks.h"
#include "model/ParamAccess.h"
#include "model/SysexMessage.h"
#include "model/ZUR_Zip.h"

// --- the record ---

quint8 VAV_Program::byteAt(qint64 i) const
{
    return i >= 0 && i < Data.size() ? quint8(Data.at(qsizetype(i))) : quint8(0);
}

void VAV_Program::setByte(qint64 i, qint64 v)
{
    if (i >= 0 && i < Data.size())
        Data[qsizetype(i)] = char(v & 0xFF);
}

QString VAV_Program::Name() const
{
    QByteArray name(NameLength, ' ');
    for (int k = 0; k < NameLength; ++k) {
        const qint64 at = NameOffset + k;
        if (at >= Data.size())
            break;
        // Control characters below 20 are shown as spaces; the image keeps
        // them, so that showing a program never changes what is stored or sent.
        const quint8 b = byteAt(at);
        name[k] = char(b < 20 ? 32 : b);
    }
    return QString::fromLatin1(name);
}

QString VAV_Program::NameCL() const
{
    return Name();
}

QString VAV_Program::trimName() const
{
    return Name().trimmed();
}

QString VAV_Program::trimNameCL() const
{
    return NameCL().trimmed();
}

void VAV_Program::SetNameA(const QString &name)
{
    // One byte a character, as Name reads it back.
    const QByteArray padded = (name + QString(22, QLatin1Char(' '))).toLatin1();
    for (int k = 0; k < NameLength; ++k)
        setByte(NameOffset + k, quint8(padded.at(k)));
}

qint64 VAV_Program::Cat() const
{
    // A value past the category list reads as "- Not Assigned -"; the record
    // keeps it, so that a search or a list refresh changes no stored data.
    const quint8 v = byteAt(CategoryOffset);
    return v > 25 ? 0 : v;
}

void VAV_Program::SetCat(qint64 cat)
{
    setByte(CategoryOffset, cat);
}

QString VAV_Program::Category() const
{
    return ModelHooks::categoryLabel(Cat());
}

QByteArray VAV_Program::GetData() const
{
    return QByteArray(Data.constData(), Data.size());
}

void VAV_Program::INITIALIZE()
{
    const QByteArray initial = InitialProgram::Basic_Program_VAV();
    Data = QByteArray(initial.constData(), initial.size());
}

void VAV_Program::Initialize_Voice()
{
    INITIALIZE();
}

void VAV_Program::CopyFrom(const VAV_Program &source)
{
    Data = QByteArray(source.Data.constData(), source.Data.size());
}

void VAV_Program::SetData(const QByteArray &block)
{
    if (block.size() != ImageSize) {
        qCWarning(lcModel) << "a program image of" << block.size()
                           << "bytes refused; the initial program stands in";
        Initialize_Voice();
        return;
    }
    Data = QByteArray(block.constData(), block.size());
}

bool VAV_Program::Compare(const VAV_Program &other) const
{
    for (int i = 0; i <= 149; ++i) {
        if (byteAt(i) != other.byteAt(i))
            return false;
    }
    return true;
}

bool VAV_Program::is_Unison() const
{
    return byteAt(74) > 0;
}

bool VAV_Program::Arp_ON() const
{
    return byteAt(80) > 0;
}

void VAV_Program::TurnOn_Arp()
{
    setByte(80, 1);
}

QString VAV_Program::Arp_Tempo() const
{
    return QString::number(byteAt(81)) + QStringLiteral(" BPM");
}

// --- messages ---

QByteArray VAV_Program::Format_Program_ROM(qint64 bank, qint64 place) const
{
    QByteArray m = Declarations::QHEAD;
    m.append(build_Program_ROM(bank, place));
    m.append(char(0xF7));
    return m;
}

QByteArray VAV_Program::build_Program_ROM(qint64 bank, qint64 place) const
{
    QByteArray m;
    m.append(char(0x02));
    m.append(char(bank & 0xFF));
    m.append(char(place & 0xFF));
    m.append(ZUR_Zip::PackData(Data));
    return m;
}

void VAV_Program::SetNameCat(const QString &name, qint64 cat)
{
    SetNameA(name);
    SetCat(cat);
}

void VAV_Program::setSysexDat(const QByteArray &message)
{
    // Only a program dump carries a program: an edit-buffer dump (03) of 597
    // bytes or a bank-slot dump (02) of 599, from either instrument family.
    const quint8 command = SysexMessage::byteAt(message, 3);
    const bool editDump = message.size() == 597 && command == SysexMessage::ProgramEditDump;
    const bool slotDump = message.size() == 599 && command == SysexMessage::ProgramDump;
    if (!(editDump || slotDump) || !SysexMessage::isInstrumentMessage(message)) {
        qCWarning(lcModel) << "a message of" << message.size() << "bytes holds no program; refused";
        return;
    }
    const QByteArray image = ZUR_Zip::UnPackData(message);
    Data = QByteArray(image.constData(), image.size());
}

// --- parts of other programs ---

void VAV_Program::PM_Fun_SetGroup(qint64 group, const VAV_Program &source)
{
    for (qint64 i = 0; i < ImageSize; ++i) {
        if (ParamAccess::group(i) == group && i < source.Data.size())
            setByte(i, source.byteAt(i));
    }
}

void VAV_Program::PM_Fun_SetLayer(const VAV_Program &source)
{
    for (qint64 i = 0; i <= 139; ++i) {
        const qint64 g = ParamAccess::group(i);
        if (g > 0 && g < 100 && i < source.Data.size())
            setByte(i, source.byteAt(i));
    }
}
