#include "model/BankText.h"

#include "model/BankNames.h"

namespace BankText
{

QString programBank(qint64 bank)
{
    // The lists' own naming, without the blank it leaves where a bank has no name.
    return Declaration_Module::BankProgName(bank).trimmed();
}

QString programSlot(qint64 bank, qint64 slot)
{
    return programBank(bank) + QStringLiteral(": ") + Declaration_Module::FormatGroupProg_2(slot);
}

QString counted(qint64 n, const QString &one, const QString &many)
{
    return QString::number(n) + QLatin1Char(' ') + (n == 1 ? one : many);
}

} // namespace BankText
