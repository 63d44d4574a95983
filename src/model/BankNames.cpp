/*
 * Turns bank, group and place numbers that count from 0 into the texts shown to the user, which
 * count from 1. A place is split into a group of eight and a position inside it, and one shared
 * helper writes both, so the slot texts differ only in their prefix and spacing. A bank outside a
 * name table gives an empty name instead of an error, and the texts built on it keep their
 * separators. Two small helpers fit text to a byte length and numbers to a range.
 */
#include "model/BankNames.h"

namespace Declaration_Module
{

// --- naming ---

QString VAV_Bank_Name(qint64 bank)
{
    static const char *const names[6] = {"VA-Z8", "VE-8", "RO-Za", "DO-RE", "VA-V", "USER"};
    return bank >= 0 && bank < 6 ? QString::fromLatin1(names[bank]) : QString();
}

QString BankNumber(qint64 bank)
{
    return QString::number(bank + 1);
}

// A bank without a name keeps the separating blank: bank 7 gives "8 " with nothing after it. A
// caller that shows the text alone has to trim it.
QString BankProgName(qint64 bank)
{
    return BankNumber(bank) + QLatin1Char(' ') + VAV_Bank_Name(bank);
}

QString BankProgName_Sm(qint64 bank)
{
    return VAV_Bank_Name(bank);
}

qint64 get_NumGroup(qint64 place)
{
    // Integer division truncates towards zero, as the truncated quotient does.
    return place / 8;
}

// The remainder within the group, from 0 to 7 for a place that isn't negative. Place 20 is in
// group 2 at position 4, which is shown as "G 3 P 5".
qint64 get_NumProg(qint64 place)
{
    return place - 8 * get_NumGroup(place);
}

static QString groupAndNumber(qint64 place, const char *between)
{
    return QStringLiteral("G ") + QString::number(get_NumGroup(place) + 1) + QLatin1String(between) +
           QString::number(get_NumProg(place) + 1);
}

QString FormatBankProg(qint64 bank, qint64 place)
{
    return BankProgName(bank) + QStringLiteral(": ") + groupAndNumber(place, " P ");
}

QString FormatGroupProg(qint64 place)
{
    return groupAndNumber(place, "   P ");
}

QString FormatGroupProg_2(qint64 place)
{
    return groupAndNumber(place, " P ");
}

QString ZA8X_Group_Name(qint64 group)
{
    return QStringLiteral("Group ") + QString::number(group + 1);
}

namespace
{
struct StackBankNames {
    const char *name;
    const char *button;
    const char *shortName;
};
const StackBankNames splitNames[4] = {{"Split", "SPLIT", "U-SPL"},
                                      {"Split+", "SPLIT+", "U-SPL+"},
                                      {"Factory Split", "F-SPLIT", "F-SPL"},
                                      {"Factory Split+", "F-SPLIT+", "F-SPL+"}};
const StackBankNames doubleNames[6] = {{"Double", "DOUBLE", "U-DBL"},
                                       {"Double+", "DOUBLE+", "U-DBL+"},
                                       {"Binaural", "BINAURAL", "U-BIN"},
                                       {"Factory Double", "F-DOUBLE", "F-DBL"},
                                       {"Factory Double+", "F-DOUBLE+", "F-DBL+"},
                                       {"Factory Binaural", "F-BINAURAL", "F-BIN"}};

// The same bank number means different things in the two tables: bank 2 is "Factory Split" with
// split set and "Binaural" without. The result points into a constant table, or is null outside
// it, so callers test it before reading a name.
const StackBankNames *stackNames(bool split, qint64 bank)
{
    if (split)
        return bank >= 0 && bank < 4 ? &splitNames[bank] : nullptr;
    return bank >= 0 && bank < 6 ? &doubleNames[bank] : nullptr;
}
} // namespace

QString BankStackName(bool split, qint64 bank)
{
    const auto *n = stackNames(split, bank);
    return n ? QString::fromLatin1(n->name) : QString();
}

QString BankStackNameBUT(bool split, qint64 bank)
{
    const auto *n = stackNames(split, bank);
    return n ? QString::fromLatin1(n->button) : QString();
}

QString BankStackName_sm(bool split, qint64 bank)
{
    const auto *n = stackNames(split, bank);
    return n ? QString::fromLatin1(n->shortName) : QString();
}

QString FormatBankStack(bool split, qint64 bank, qint64 place)
{
    return BankStackName(split, bank) + QStringLiteral(": ") + groupAndNumber(place, " P ");
}

QString FormatStackBankProg(bool split, qint64 bank, qint64 place)
{
    return BankStackName(split, bank) + QStringLiteral(" : ") + groupAndNumber(place, " P ");
}

// A negative length counts as 0 and gives an empty result. "ABC" with length 5 gets two blanks,
// and with length 2 becomes "AB".
QByteArray AssertString(const QByteArray &text, qint64 length)
{
    if (length < 0)
        length = 0;
    if (length < text.size())
        return text.left(qsizetype(length));
    QByteArray padded = text;
    while (padded.size() < length)
        padded.append(' ');
    return padded;
}

// The length counts encoded bytes, not characters, so an accented letter can take two of them.
QByteArray AssertString(const QString &text, qint64 length)
{
    return AssertString(text.toUtf8(), length);
}

// With the limits 0 and 127, 140 gives 127 and -3 gives 0.
qint64 AssertSize(qint64 value, qint64 low, qint64 high)
{
    if (value < low)
        return low;
    return value < high ? value : high;
}

} // namespace Declaration_Module
