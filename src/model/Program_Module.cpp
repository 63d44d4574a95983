#include "model/Program_Module.h"

#include "model/Declaration_Module.h"
#include "model/ModelHooks.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"

namespace Program_Module {

std::array<qint64, 2> Cur_SBn = {0, 0};
std::array<qint64, 2> Cur_SPr = {0, 0};
bool Receive_ON = false;

void UpdateProgramBanks(qint64 bank)
{
    const auto &h = ModelHooks::hooks();
    if (h.bankAreaVisible && h.bankAreaVisible() && h.refreshBankList)
        h.refreshBankList(bank);
    if (bank <= 5 && Declaration_Module::Win_Lib_prg && h.refreshProgramManagerList)
        h.refreshProgramManagerList();
}

void UpdateStackBanks(qint64 bank)
{
    const auto &h = ModelHooks::hooks();
    if (h.stackListVisible && h.stackListVisible() && h.updateStackList)
        h.updateStackList(bank);
    if (Declaration_Module::Win_Lib_stk && h.refreshStackManagerList)
        h.refreshStackManagerList();
}

void set_Name_LCD(qint64 layer, const QString &name, const QString &category, qint64 bank, qint64 place)
{
    const auto &h = ModelHooks::hooks();
    const int panel = layer != 0 ? ModelHooks::PanelB : ModelHooks::PanelA;
    if (h.setLCD)
        h.setLCD(panel, name.trimmed(), category, Declaration_Module::FormatBankProg(bank, place));
    if (h.setBankGroup)
        h.setBankGroup(panel, bank, place);
}

void set_Name_Stack_LCD(const QString &name, const QString &category, qint64 place)
{
    // The position names the current stack bank, not a program bank.
    const bool split = VAV_Mode_Module::is_SPLIT();
    const qint64 bank = newStackModule::cur_STK_B();
    const auto &h = ModelHooks::hooks();
    if (h.setLCD)
        h.setLCD(ModelHooks::PanelStack, name.trimmed(), category,
                 Declaration_Module::FormatBankStack(split, bank, place));
    if (h.setBankGroup)
        h.setBankGroup(ModelHooks::PanelStack, bank, place);
}

qint64 PopMenu(const QStringList &items, qint64 x, qint64 y)
{
    QVector<ModelHooks::MenuItem> menu;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i) == QLatin1String("-"))
            menu.append({QStringLiteral("-"), 0, false});
        else if (!items.at(i).isEmpty())
            menu.append({items.at(i), qint64(i) + 1, true});
    }
    auto &popup = ModelHooks::hooks().popup;
    if (menu.isEmpty() || !popup)
        return -1;
    const auto chosen = popup(menu, x, y);
    if (!chosen || *chosen < 0 || *chosen >= menu.size() || !menu.at(*chosen).hasTag)
        return -1;
    return menu.at(*chosen).tag - 1;
}

bool apply_Received_Program()
{
    const qint64 layer = VAV_Mode_Module::CUR_LAYER();
    if (!Declaration_Module::programAt(newStackModule::recBank, newStackModule::recProg) ||
        newStackModule::recProg > 127)
        return false;
    Cur_SPr[size_t(layer)] = newStackModule::recProg;
    Cur_SBn[size_t(layer)] = newStackModule::recBank;
    VAV_Mode_Module::set_Program(layer, Cur_SBn[size_t(layer)], Cur_SPr[size_t(layer)]);
    return true;
}

void reset()
{
    Cur_SBn = {0, 0};
    Cur_SPr = {0, 0};
    Receive_ON = false;
}

} // namespace Program_Module
