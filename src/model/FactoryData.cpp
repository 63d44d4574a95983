#include "model/FactoryData.h"

#include <cstring>

#include "model/ParamDefs.h"

namespace FactoryData
{

namespace
{
constexpr int ProgNameOffset = 102;
constexpr int ProgCategoryOffset = 124;
constexpr int StackNameOffset = 3;
constexpr int StackCategoryOffset = 2;

QString slotName(const char *prefix, int bank, int slot)
{
    // Distinct names make every factory slot tell itself apart in the lists.
    return QStringLiteral("%1 %2-%3")
        .arg(QLatin1String(prefix))
        .arg(bank + 1)
        .arg(slot + 1, 3, 10, QLatin1Char('0'));
}

QByteArray stackBank(int kind, int bank, const char *prefix)
{
    QByteArray out;
    out.reserve(StackBankSize);
    for (int slot = 0; slot < 128; ++slot) {
        QByteArray stack = initialStack(kind, slotName(prefix, bank, slot));
        // Both layers point into the first user bank, neighbours slot by slot.
        stack[65] = char(slot);
        stack[97] = char((slot + 1) % 128);
        out += stack;
    }
    return out;
}

QByteArray programBank(int bank, const char *prefix)
{
    QByteArray out;
    out.reserve(ProgramBankSize);
    for (int slot = 0; slot < 128; ++slot)
        out += initialProgram(slotName(prefix, bank, slot));
    return out;
}
} // namespace

void putName(QByteArray &image, int offset, const QString &name)
{
    const QByteArray latin = name.toLatin1().left(20).leftJustified(20, ' ');
    for (int i = 0; i < 20 && offset + i < image.size(); ++i)
        image[offset + i] = latin[i];
}

// Every parameter starts at the bottom of its range, except those that would
// leave an initial program silent or dull: levels, sustain, cutoff and volume
// start open, as on the instrument's own initial patch.
static int initialValue(const ParamDefs::Row &row)
{
    static const char *const open[] = {"OSC 1 LEVEL", "SUSTAIN", "VOLUME", "MASTER VOL", "FREQUENCY"};
    for (const char *caption : open) {
        if (std::strcmp(row.caption, caption) == 0 && row.number != 1 && row.number != 2)
            return row.max;
    }
    return row.min;
}

// The parameters' part of every initial program, worked out from the
// parameter table once: the factory banks hold thousands of programs, and
// each start builds them.
static const QByteArray &initialValues()
{
    static const QByteArray values = [] {
        QByteArray image(ProgramSize, '\0');
        for (const ParamDefs::Section &section : ParamDefs::sections()) {
            for (const ParamDefs::Row &row : section.rows) {
                if (row.number < 0 || row.number >= ProgramSize || row.kind == ParamDefs::Hidden)
                    continue;
                image[row.number] = char(qBound(0, initialValue(row), 255));
            }
        }
        return image;
    }();
    return values;
}

QByteArray initialProgram(const QString &name)
{
    QByteArray image = initialValues();
    putName(image, ProgNameOffset, name);
    image[ProgCategoryOffset] = 0;
    return image;
}

QByteArray initialStack(int kind, const QString &name)
{
    QByteArray image(StackSize, '\0');
    image[1] = char(kind == 0 ? 2 : 3);
    image[StackCategoryOffset] = 0;
    putName(image, StackNameOffset,
            name.isEmpty() ? (kind == 0 ? QStringLiteral("Init Split") : QStringLiteral("Init Double"))
                           : name);
    // Lower layer bank 0 slot 0, upper layer bank 0 slot 1.
    image[64] = 0;
    image[65] = 0;
    image[96] = 0;
    image[97] = 1;
    image[66] = 32;  // balance in the middle
    image[68] = 32;  // second split in the middle
    image[69] = 36;  // lower transpose: none
    image[70] = 32;  // lower detune: none
    image[98] = 32;  // second balance in the middle
    image[99] = 60;  // split point at middle C
    image[101] = 36; // upper transpose: none
    image[26] = 64;  // arpeggiator speed
    return image;
}

QByteArray programBanks()
{
    QByteArray out;
    out.reserve(ProgramBankCount * ProgramBankSize);
    for (int bank = 0; bank < ProgramBankCount; ++bank)
        out += programBank(bank, "Program");
    return out;
}

QByteArray splitBanks()
{
    QByteArray out;
    for (int bank = 0; bank < SplitBankCount; ++bank)
        out += stackBank(0, bank, "Split");
    return out;
}

QByteArray doubleBanks()
{
    QByteArray out;
    for (int bank = 0; bank < DoubleBankCount; ++bank)
        out += stackBank(1, bank, "Double");
    return out;
}

QByteArray userPresets()
{
    const auto section = [](const char *start, const QByteArray &content, const char *end) {
        return QByteArray(start) + content + QByteArray(end);
    };
    QByteArray programs;
    for (int bank = 0; bank < 6; ++bank)
        programs += programBank(bank, "Preset");
    QByteArray plus = stackBank(0, 1, "Preset Split+") + programBank(12, "Preset") +
                      programBank(13, "Preset") + stackBank(1, 1, "Preset Double+") +
                      programBank(14, "Preset") + programBank(15, "Preset");
    return section("VA_Z8   Data>", programs, "<VA_Z8   Data") +
           section("VA_Z8  Stack>", stackBank(0, 0, "Preset Split") + stackBank(1, 0, "Preset Double"),
                   "<VA_Z8  stack") +
           section("VA_Z8 StackP>", plus, "<VA_Z8 stackP") +
           section("VA_Z8 StackB>", stackBank(1, 2, "Preset Binaural"), "<VA_Z8 stackB");
}

} // namespace FactoryData
