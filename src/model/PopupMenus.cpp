#include "model/PopupMenus.h"

#include "base/Dialogs.h"
#include "model/BankNames.h"
#include "model/ModelHooks.h"
#include "model/ProgramActs.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/STK_Program.h"
#include "model/StackActs.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"

#include <QVector>

#include <optional>

namespace Declaration_Module
{

static std::optional<qint64> popBaseMenu(const QVector<ModelHooks::MenuItem> &menu)
{
    const auto chosen = ModelHooks::hooks().popup(menu, std::nullopt, std::nullopt);
    if (!chosen || *chosen < 0 || *chosen >= menu.size() || !menu.at(*chosen).hasTag)
        return std::nullopt;
    return menu.at(*chosen).tag;
}

qint64 PopCatMenu(const QString &tag, qint64 bank, qint64 place)
{
    QVector<ModelHooks::MenuItem> menu;
    for (qint64 i = 0; i <= 25; ++i)
        menu.append({ModelHooks::categoryLabel(i), i, true});
    const auto chosen = popBaseMenu(menu);
    if (!chosen)
        return -1;
    const qint64 n = *chosen;
    if (tag == QLatin1String("RN")) {
        ModelHooks::hooks().setRenameCategory(n, ModelHooks::categoryLabel(n));
        return 0;
    }
    if (tag == QLatin1String("WR"))
        return n;
    if (tag == QLatin1String("BN")) {
        // Only places that hold a program can take a category; with no
        // output a user bank's slot keeps the old one.
        if (auto program = ProgramSession::current().programAt(bank, place)) {
            VAV_Program changed;
            changed.CopyFrom(*program);
            changed.SetCat(n);
            ProgramActs::changeStoredProgram(changed, bank, place, QStringLiteral("category"));
        }
        return 0;
    }
    if (tag == QLatin1String("STKBN")) {
        const bool split = VAV_Mode_Module::is_SPLIT();
        if (auto stack = newStackModule::stackAt(split, bank, place)) {
            // The slot takes the new category once the write has left; with
            // no output it keeps the old one, and a factory stack bank's
            // slot, which the instrument does not keep, is refused by the
            // write before anything is sent.
            STK_Program changed(split ? 0 : 1);
            changed.CopyFrom(*stack);
            changed.SetCat(n);
            StackActs::Write(ProgramSession::current(), changed, bank, place);
        }
        return 0;
    }
    if (tag == QLatin1String("NUM"))
        return n;
    return 0;
}

qint64 PopBankMenu()
{
    QVector<ModelHooks::MenuItem> menu;
    for (qint64 i = 0; i < ProgramSession::UserProgramBanks; ++i)
        menu.append({VAV_Bank_Name(i), i, true});
    return popBaseMenu(menu).value_or(-1);
}

qint64 PopGroupMenu()
{
    QVector<ModelHooks::MenuItem> menu;
    for (qint64 i = 0; i <= 15; ++i)
        menu.append({ZA8X_Group_Name(i), i, true});
    return popBaseMenu(menu).value_or(-1);
}

} // namespace Declaration_Module
