/*
 * Supplies the name displays with their text, runs pop-up menus and applies a program selection
 * from the instrument. NameLCD reads the selection and edit buffers held by the current
 * ProgramSession, or newStackModule's selection for the stack panel. apply_Received_Program writes
 * that same session selection, so a later NameLCD call reports the new bank and place.
 */
#include "model/Program_Module.h"

#include "base/Hook.h"

#include "model/ModelEvents.h"
#include "model/ModelHooks.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"

namespace Program_Module
{

NameDisplay NameLCD(int panel)
{
    NameDisplay d;
    if (panel == ModelEvents::LayerStack) {
        // The position names the current stack bank, not a program bank.
        d.bank = newStackModule::cur_STK_B();
        d.place = newStackModule::cur_STK_P();
        d.position = Declaration_Module::FormatBankStack(VAV_Mode_Module::is_SPLIT(), d.bank, d.place);
        if (const auto &edit = ProgramSession::current().stackEdit(newStackModule::getSM())) {
            d.name = edit->Name().trimmed();
            d.category = edit->Category();
        }
        return d;
    }
    const ProgramSession &session = ProgramSession::current();
    // Every panel other than 0 and the stack panel reads layer B. The numbers come from the
    // selection but the position text from the edit buffer's origin, so position can stay empty
    // while bank and place are set.
    const size_t layer = panel != 0 ? 1 : 0;
    d.bank = session.Cur_SBn[layer];
    d.place = session.Cur_SPr[layer];
    // A slot is named only when the edit buffer came from it.
    if (const auto origin = session.editOrigin(int(layer)))
        d.position = Declaration_Module::FormatBankProg(origin->bank, origin->place);
    if (const auto &edit = session.programEdit(layer)) {
        d.name = edit->Name().trimmed();
        d.category = edit->Category();
    }
    return d;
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
    if (menu.isEmpty())
        return -1;
    const auto chosen = ModelHooks::hooks().popup(menu, x, y);
    // No choice, a row outside the menu and a separator all count as nothing chosen.
    if (!chosen || *chosen < 0 || *chosen >= menu.size() || !menu.at(*chosen).hasTag)
        return -1;
    return menu.at(*chosen).tag - 1;
}

// Reader of outside input: a bank and program chosen on the instrument.
bool apply_Received_Program(qint64 bank, qint64 program)
{
    const qint64 layer = VAV_Mode_Module::CUR_LAYER();
    // Both checks come before the first write, so a refused selection leaves the session
    // untouched.
    if (!ProgramSession::current().programAt(bank, program) || program > 127)
        return false;
    ProgramSession &session = ProgramSession::current();
    session.Cur_SPr[size_t(layer)] = program;
    session.Cur_SBn[size_t(layer)] = bank;
    VAV_Mode_Module::set_Program(layer, session.Cur_SBn[size_t(layer)], session.Cur_SPr[size_t(layer)]);
    return true;
}

} // namespace Program_Module
