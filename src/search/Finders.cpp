/*
 * Answers two questions about one program: which user programs hold the same bytes, and which
 * stacks use it as a layer. Both walk all 128 places of a bank and skip empty ones. duplicatesOf
 * returns its lines to the caller, while FindStackAssignment returns only a count and leaves its
 * lines in the search session.
 */
#include "search/Finders.h"
#include "search/SearchSession.h"

#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"

#include <cstring>

namespace ModPop
{

namespace
{

constexpr qint64 UserBanks = ProgramSession::UserProgramBanks;
constexpr qint64 Places = 128;

// Null for an empty place and for a bank or slot out of range, so callers need a single test.
const VAV_Program *program(qint64 bank, qint64 slot)
{
    if (bank < 0 || bank >= Declaration_Module::BankCount || slot < 0 ||
        slot >= Declaration_Module::PlaceCount)
        return nullptr;
    return ProgramSession::current().programBanks()[size_t(bank)][size_t(slot)];
}

QString position(qint64 bank, qint64 slot)
{
    return Declaration_Module::VAV_Bank_Name(bank) + QLatin1Char(' ') +
           Declaration_Module::FormatGroupProg(slot);
}

} // namespace

bool ComperMM(const QByteArray &a, const QByteArray &b)
{
    // The sizes are compared first, so memcmp cannot read past the end of b. Two empty arrays are
    // equal.
    return a.size() == b.size() && std::memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

Duplicates duplicatesOf(qint64 bank, qint64 slot)
{
    Duplicates found;
    const auto source = program(bank, slot);
    // An empty source place gives an empty image, which equals only a program whose Data is empty
    // too.
    const QByteArray image = source ? source->Data : QByteArray();
    for (qint64 i = 0; i < UserBanks; ++i)
        for (qint64 j = 0; j < Places; ++j) {
            // The program itself is not its own duplicate.
            if (i == bank && j == slot)
                continue;
            const auto other = program(i, j);
            if (other && ComperMM(image, other->Data))
                found.lines << QStringLiteral("Bank ") + position(i, j) + QStringLiteral(" (") +
                                   other->trimName() + QStringLiteral(" )");
        }
    found.heading = position(bank, slot) + QStringLiteral(" (") + (source ? source->trimName() : QString()) +
                    QStringLiteral(" ) ");
    return found;
}

QString FindStackAssignment(qint64 bank, qint64 slot)
{
    const bool split = VAV_Mode_Module::is_SPLIT();
    // Only the first stack bank of the current mode is searched.
    const auto &stacks = ProgramSession::current().stackBanks(split)[0];
    QStringList hits;
    for (qint64 j = 0; j < Places; ++j) {
        const auto &s = stacks[size_t(j)];
        if (!s)
            continue;
        const QString line = QString::number(j + 1) + QLatin1Char(' ') +
                             Declaration_Module::FormatGroupProg(j) + QStringLiteral("  ") + s->NameCL();
        // The two layers are tested apart, so a stack that uses the program in both gives two
        // lines and counts as 2.
        if (s->get_Bank_LOWER() == bank && s->get_Program_LOWER() == slot)
            hits << line + QStringLiteral(" : LOWER");
        if (s->get_Bank_UPPER() == bank && s->get_Program_UPPER() == slot)
            hits << line + QStringLiteral(" : UPPER");
    }
    QStringList result;
    if (!hits.isEmpty()) {
        if (split) {
            result << QStringLiteral("Assigned in SPLIT : ") << QString();
            for (const QString &h : hits)
                result << QStringLiteral("SPLIT  ") + h;
        } else {
            result << QString() << QStringLiteral("Assigned in DOUBLE : ") << QString();
            for (const QString &h : hits)
                result << QStringLiteral("DOUBLE  ") + h;
        }
    }
    // Stored even when nothing was found, so an empty list replaces the lines of the search
    // before. The answer counts hits, not the heading and blank lines in the result.
    SearchSession::current().AssignedText = result;
    return hits.isEmpty() ? QStringLiteral("( - )") : QStringLiteral("(%1)").arg(hits.size());
}

} // namespace ModPop
