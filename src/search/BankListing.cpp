/*
 * Writes program banks as plain text. PrintBank makes one bank's listing and allBanks joins the
 * listings of the user banks, both using the platform's line end.
 */
#include "search/BankListing.h"

#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"

namespace BankListing
{

QString lineEnd()
{
#ifdef Q_OS_WIN
    return QStringLiteral("\r\n");
#else
    return QStringLiteral("\n");
#endif
}

QString PrintBank(qint64 bank, bool numbers, bool categories)
{
    const QString end = lineEnd();
    QString text = Declaration_Module::BankProgName(bank) + end + end;
    // A bank out of range gives the heading alone. The test must come before the cast to size_t,
    // which would turn a negative bank into a huge index.
    if (bank < 0 || bank >= Declaration_Module::BankCount)
        return text;
    for (qint64 i = 0; i < 128; ++i) {
        const auto &p = ProgramSession::current().programBanks()[size_t(bank)][size_t(i)];
        if (numbers)
            text += Declaration_Module::FormatGroupProg_2(i) + QStringLiteral("  ");
        if (p) {
            text += p->NameCL();
            if (categories && p->Cat() > 0)
                text += QStringLiteral("    ") + p->Category();
        }
        // An empty place still gets its line, so the listing has 128 program lines.
        text += end;
    }
    return text;
}

QString allBanks(bool numbers, bool categories)
{
    QString text;
    for (qint64 bank = 0; bank < ProgramSession::UserProgramBanks; ++bank)
        text += PrintBank(bank, numbers, categories) + lineEnd() + lineEnd();
    return text;
}

} // namespace BankListing
