/*
 * Keeps one stack library entry as a flat byte block and reads or changes it through fixed
 * offsets. The type byte decides which stack slot, name and category an access reaches, and the
 * layer byte narrows a split or double entry to one of its two programs. These choices are made
 * from the bytes at call time, so changing the type redirects later reads and writes without
 * moving data. Programs are held as their first 149 bytes, and export lays such a slice back over
 * a full initial image.
 */
#include "stacks/PATCH_Class.h"

#include "model/BundleData.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "stacks/StackHooks.h"

namespace
{

constexpr int NameLength = 20;

} // namespace

PATCH_Class::PATCH_Class(const QByteArray &block)
{
    set_PATCH(block);
}

QByteArray PATCH_Class::InitialPatch()
{
    QByteArray block(EntrySize, '\0');
    const QByteArray split = x_Default_Split::Default_Split();
    const QByteArray dbl = x_Default_Double::Default_Double();
    const QByteArray program = x_Basic_Program_VAV::Basic_Program_VAV();
    // replace() keeps the offsets behind a slot in place only when the new piece is as long as the
    // slot; the resize at the end restores the entry's length in either case. Bytes 606 and 607
    // stay 0, which marks a plain program.
    block.replace(SplitOffset, STK_Program::ImageSize, split.left(STK_Program::ImageSize));
    block.replace(DoubleOffset, STK_Program::ImageSize, dbl.left(STK_Program::ImageSize));
    block.replace(0, SliceSize, program.left(SliceSize));
    block.replace(UpperSliceOffset, SliceSize, program.left(SliceSize));
    block.resize(EntrySize);
    return block;
}

// Reader of outside input: a stack library's entry.
void PATCH_Class::set_PATCH(const QByteArray &block)
{
    DATA = block.size() == EntrySize ? block : InitialPatch();
}

quint8 PATCH_Class::byteAt(qint64 i) const
{
    // A position outside the block reads as 0, so a DATA that is too short looks like type 0,
    // layer 0 instead of being read past its end.
    return i >= 0 && i < DATA.size() ? quint8(DATA.at(i)) : quint8(0);
}

void PATCH_Class::setByte(qint64 i, qint64 v)
{
    if (i >= 0 && i < DATA.size())
        DATA[i] = char(v & 0xFF);
}

QByteArray PATCH_Class::get_LOWER() const
{
    return DATA.mid(0, SliceSize);
}

QByteArray PATCH_Class::get_UPPER() const
{
    return DATA.mid(UpperSliceOffset, SliceSize);
}

QByteArray PATCH_Class::get_STACK() const
{
    // Without type 1 the double slot is read, so a type 0 initial entry yields its default double
    // stack.
    return DATA.mid(is__SPLIT() ? SplitOffset : DoubleOffset, STK_Program::ImageSize);
}

bool PATCH_Class::is__SPLIT() const
{
    return byteAt(TypeOffset) == 1;
}

bool PATCH_Class::is__DOUBLE() const
{
    return byteAt(TypeOffset) == 2;
}

bool PATCH_Class::is__EDITB() const
{
    return byteAt(TypeOffset) > 0;
}

bool PATCH_Class::is__STACK() const
{
    return is__EDITB() && !is__LOWER() && !is__UPPER();
}

bool PATCH_Class::is__LOWER() const
{
    return byteAt(LayerOffset) == 1 && is__EDITB();
}

bool PATCH_Class::is__UPPER() const
{
    return byteAt(LayerOffset) == 2 && is__EDITB();
}

void PATCH_Class::set_LOWER(const QByteArray &program)
{
    // A program shorter than a slice is ignored, because a shorter replacement would pull the
    // bytes behind it to lower offsets.
    if (program.size() >= SliceSize)
        DATA.replace(0, SliceSize, program.left(SliceSize));
}

void PATCH_Class::set_UPPER(const QByteArray &program)
{
    if (program.size() >= SliceSize)
        DATA.replace(UpperSliceOffset, SliceSize, program.left(SliceSize));
}

void PATCH_Class::set_STACK(const QByteArray &stack, qint64 type)
{
    if (stack.size() != STK_Program::ImageSize || type == 0)
        return;
    // The type has to be stored first: is__SPLIT() reads it back on the next line to choose the
    // slot.
    set_PATCH_TYPE(type);
    const int slotOffset = is__SPLIT() ? SplitOffset : DoubleOffset;
    DATA.replace(slotOffset, STK_Program::ImageSize, stack);
    // Types other than 1 and 2 keep the stack but leave both program slices as they were.
    if (type != 1 && type != 2)
        return;
    // The references are looked up only where the program banks have a
    // program; a slice whose reference names none keeps what it held.
    auto slice = [this](int at, qint64 bank, qint64 slot) {
        if (const auto program = ProgramSession::current().programAt(bank, slot); program && program->OK())
            DATA.replace(at, SliceSize, program->Data.left(SliceSize));
    };
    slice(0, byteAt(slotOffset + STK_Program::LowerBankOffset),
          byteAt(slotOffset + STK_Program::LowerProgramOffset));
    slice(UpperSliceOffset, byteAt(slotOffset + STK_Program::UpperBankOffset),
          byteAt(slotOffset + STK_Program::UpperProgramOffset));
}

qint64 PATCH_Class::get_inBankViewMode() const
{
    if (is__DOUBLE()) {
        if (is__LOWER())
            return 5;
        if (is__UPPER())
            return 6;
        return 2;
    }
    if (VAV_Mode_Module::is_SPLIT()) {
        if (is__LOWER())
            return 3;
        if (is__UPPER())
            return 4;
        return 1;
    }
    return 0;
}

qint64 PATCH_Class::get_PATCH_TYPE() const
{
    return byteAt(TypeOffset);
}

void PATCH_Class::set_PATCH_TYPE(qint64 type)
{
    setByte(TypeOffset, type);
}

qint64 PATCH_Class::off_Patch_Name() const
{
    if (get_PATCH_TYPE() == 0)
        return Off_Lower_Name;
    return is__DOUBLE() ? Off_Double_Name : Off_Split_Name;
}

qint64 PATCH_Class::off_Patch_Cat() const
{
    if (get_PATCH_TYPE() == 0)
        return VAV_Program::CategoryOffset;
    return is__DOUBLE() ? DoubleOffset + STK_Program::CategoryOffset
                        : SplitOffset + STK_Program::CategoryOffset;
}

QString PATCH_Class::get_Patch_Name() const
{
    return get_name(off_Patch_Name());
}

void PATCH_Class::set_Patch_Name(const QString &name)
{
    set_name(name, off_Patch_Name());
}

qint64 PATCH_Class::get_Patch_Categ() const
{
    return byteAt(off_Patch_Cat());
}

void PATCH_Class::set_Patch_Categ(qint64 category)
{
    setByte(off_Patch_Cat(), category);
}

QString PATCH_Class::get_name(qint64 offset) const
{
    QByteArray name(NameLength, ' ');
    for (int i = 0; i < NameLength; ++i) {
        const quint8 b = byteAt(offset + i);
        name[i] = char(b < 32 ? 32 : b);
    }
    return QString::fromLatin1(name);
}

void PATCH_Class::set_name(const QString &name, qint64 offset)
{
    const QByteArray bytes = name.toLatin1();
    for (int i = 0; i < NameLength; ++i) {
        // Positions past the end of the name become spaces, so nothing of a longer old name
        // remains: "Pad" writes 3 letters and 17 spaces.
        const quint8 b = i < bytes.size() ? quint8(bytes.at(i)) : quint8(32);
        setByte(offset + i, b < 32 ? 32 : b);
    }
}

qint64 PATCH_Class::PATCH_MODE() const
{
    const qint64 type = get_PATCH_TYPE();
    const qint64 layer = byteAt(LayerOffset);
    // Layer 0 maps types 0, 1 and 2 to modes 1, 2 and 3. Type 2 with layer 1 gives 5 + 1 = 6,
    // while type 0 with layer 1 fits no case and gives 0.
    if (layer == 0 && type <= 2)
        return type + 1;
    if (type == 1 && (layer == 1 || layer == 2))
        return 3 + layer;
    if (type == 2 && (layer == 1 || layer == 2))
        return 5 + layer;
    return 0;
}

QString PATCH_Class::PrintStateIndic() const
{
    switch (PATCH_MODE()) {
    case 1:
        return QStringLiteral("N");
    case 4:
    case 6:
        return QStringLiteral("L");
    case 5:
    case 7:
        return QStringLiteral("U");
    default:
        return QStringLiteral("S");
    }
}

void PATCH_Class::CopyFrom(const PATCH_Class &other)
{
    // Building from pointer and length copies the bytes, so the two entries share no buffer, and
    // zero bytes inside the block do not end the copy.
    DATA = QByteArray(other.DATA.constData(), other.DATA.size());
}

void PATCH_Class::WRITE_PATCH(qint64 bank, qint64 program) const
{
    StackHooks::hooks().writePatch(DATA, bank, program);
}

QByteArray PATCH_Class::exportSlice(int offset) const
{
    QByteArray image = x_Basic_Program_VAV::Basic_Program_VAV();
    image.detach();
    if (image.size() < SliceSize)
        image.append(QByteArray(SliceSize - image.size(), '\0'));
    // Padding the slice to 149 bytes keeps the image's length and the initial program's bytes from
    // 149 on.
    image.replace(0, SliceSize, DATA.mid(offset, SliceSize).leftJustified(SliceSize, '\0'));
    return image;
}

QByteArray PATCH_Class::export_LOWER() const
{
    return exportSlice(0);
}

QByteArray PATCH_Class::export_UPPER() const
{
    return exportSlice(UpperSliceOffset);
}
