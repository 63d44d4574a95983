/*
 * Words a run of locations for programs and for stacks. Both public functions pass their last bank
 * and a small function that names one location to a shared helper, which limits the numbers, names
 * both ends and joins them.
 */
#include "sysex/WinSend_supportModule.h"

#include "model/BankNames.h"
#include "model/STK_Program.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"
#include "sysex/SysexSession.h"

#include <functional>

namespace WinSend_supportModule
{

namespace
{

QString range(qint64 bank1, qint64 prog1, qint64 bank2, qint64 prog2, qint64 lastBank,
              const std::function<QString(qint64, qint64)> &location)
{
    // A factory bank keeps its own number: only what lies outside the
    // editor's banks is brought inside.
    bank1 = qBound(qint64(0), bank1, lastBank);
    bank2 = qBound(qint64(0), bank2, lastBank);
    // Limiting comes before the comparison below, so slots 127 and 130 of one bank both become 127
    // and read as a single location.
    prog1 = qBound(qint64(0), prog1, qint64(127));
    prog2 = qBound(qint64(0), prog2, qint64(127));
    const QString a = location(bank1, prog1);
    const QString b = location(bank2, prog2);
    if (bank1 == bank2 && prog1 == prog2)
        return a;
    if (prog2 == prog1 + 1)
        return a.trimmed() + QStringLiteral(" and ") + b.trimmed();
    return a.trimmed() + QStringLiteral("... ...") + b.trimmed();
}

} // namespace

QString String_ProgramRange(qint64 bank1, qint64 prog1, qint64 bank2, qint64 prog2)
{
    return range(bank1, prog1, bank2, prog2, Declaration_Module::BankCount - 1, [](qint64 bank, qint64 slot) {
        auto program = SysexSession::programs().programAt(bank, slot);
        return Declaration_Module::FormatBankProg(bank, slot) + QStringLiteral("  ") +
               (program ? program->trimName() : QString());
    });
}

QString String_StackRange(qint64 bank1, qint64 prog1, qint64 bank2, qint64 prog2)
{
    const bool split = VAV_Mode_Module::is_SPLIT();
    // Split stacks are read from banks 0 to 3 and double ones from 0 to 5; the lookup below
    // indexes with the bank directly and relies on this limit.
    const qint64 lastBank = split ? 3 : 5;
    return range(bank1, prog1, bank2, prog2, lastBank, [split](qint64 bank, qint64 slot) {
        const auto stack = SysexSession::programs().stackBanks(split)[size_t(bank)][size_t(slot)];
        return Declaration_Module::FormatGroupProg(slot) + QStringLiteral("  ") +
               (stack ? stack->trimName() : QString());
    });
}

} // namespace WinSend_supportModule
