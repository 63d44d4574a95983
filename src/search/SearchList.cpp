/*
 * Builds the rows of the search box and finds a row by its typed text. build picks programs or
 * stacks by the search type, filters them, and fills keys and texts side by side, so one index
 * serves both. It then makes the case-folded lookup that find reads, so a change to texts
 * afterwards would need firstRow rebuilt.
 */
#include "search/SearchList.h"

#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"

namespace SearchList
{

namespace
{

constexpr qint64 UserBanks = ProgramSession::UserProgramBanks;
constexpr qint64 Places = 128;

// Groups and places count from 0 in the code and from 1 on screen.
QString groupAndPlace(qint64 slot)
{
    return QStringLiteral(" G: ") + QString::number(Declaration_Module::get_NumGroup(slot) + 1) +
           QStringLiteral(" P: ") + QString::number(Declaration_Module::get_NumProg(slot) + 1);
}

QString programSuffix(qint64 bank, qint64 slot)
{
    return QStringLiteral("      ") + Declaration_Module::VAV_Bank_Name(bank) + groupAndPlace(slot);
}

} // namespace

bool isProgramType(qint64 type)
{
    return type >= ByName && type <= ByGroup;
}

bool isStackType(qint64 type)
{
    return type >= StackByName && type <= StackByCategory;
}

Rows build(qint64 type, qint64 value, bool location)
{
    Rows rows;
    if (isProgramType(type)) {
        rows.mode = type;
        const qint64 first = type == ByBank ? value : 0;
        const qint64 last = type == ByBank ? value : UserBanks - 1;
        // The clamped ends make a bank filter out of range yield no rows: value 7 gives 7 to 5,
        // and value -1 gives 0 to -1.
        for (qint64 bank = qMax<qint64>(first, 0); bank <= qMin<qint64>(last, UserBanks - 1); ++bank)
            for (qint64 slot = 0; slot < Places; ++slot) {
                const auto &p = ProgramSession::current().programBanks()[size_t(bank)][size_t(slot)];
                if (!p)
                    continue;
                if (type == ByCategory && p->Cat() != value)
                    continue;
                // value counts groups from 0, so 0 matches the rows shown as "G: 1".
                if (type == ByGroup && Declaration_Module::get_NumGroup(slot) != value)
                    continue;
                QString text = p->NameCL();
                // The number shown is the slot itself, counted from 0, unlike the group and place.
                if (type == ByNumber)
                    text = QString::number(slot) + QLatin1Char(' ') + text;
                if (location)
                    text += programSuffix(bank, slot);
                // Slots stay below 1000, so keys are unique and can be split again: bank 2, slot
                // 45 gives 2045, and 2045 / 1000 and 2045 % 1000 give both back.
                rows.keys << bank * 1000 + slot;
                rows.texts << text;
            }
    } else if (isStackType(type)) {
        rows.mode = type;
        const auto &stacks = ProgramSession::current().stackBanks(VAV_Mode_Module::is_SPLIT())[0];
        for (qint64 slot = 0; slot < Places; ++slot) {
            const auto &s = stacks[size_t(slot)];
            if (!s)
                continue;
            if (type == StackByCategory && s->Cat() != value)
                continue;
            QString text = s->NameCL();
            if (type == StackByNumber)
                text = QString::number(slot) + QLatin1Char(' ') + text;
            if (location)
                text += type == StackByNumber ? programSuffix(0, slot)
                                              : QStringLiteral("     ") + groupAndPlace(slot);
            rows.keys << slot;
            rows.texts << text;
        }
    }
    // An unknown type arrives here with no rows and mode still -1.
    rows.firstRow.reserve(rows.texts.size());
    // From the last row back, so that of equal texts the first row stays.
    for (qint64 i = rows.texts.size() - 1; i >= 0; --i)
        rows.firstRow.insert(rows.texts.at(i).toCaseFolded(), i);
    return rows;
}

qint64 find(const Rows &rows, const QString &text)
{
    // Without this test, an empty text would match a row whose own text is empty.
    if (text.isEmpty())
        return -1;
    // Must fold case just as build does for the hash keys, or the lookup misses.
    return rows.firstRow.value(text.toCaseFolded(), -1);
}

} // namespace SearchList
