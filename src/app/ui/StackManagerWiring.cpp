#include "app/ui/StackManagerWiring.h"

#include "banks/ui/S_BANK.h"
#include "editor/ui/EditViewModule.h"
#include "editor/ui/EditX.h"
#include "editor/ui/WindowMenus.h"
#include "files/File_Manager.h"
#include "keyboard/Key_Play_Module.h"
#include "library/Library_StackClass.h"
#include "library/Patch_Man_Module.h"
#include "library/ui/ListBox_StackLib_Class.h"
#include "library/ui/ListBox_StackProg_Class.h"
#include "library/ui/renwin.h"
#include "model/Program_Module.h"
#include "model/STK_Program.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"
#include "sysex/STP_Class.h"

namespace
{

S_BANK &window()
{
    S_BANK &w = S_BANK::instance();
    w.takeMenuBar(WindowMenus::MenuStkBank().bar());
    return w;
}

bool windowMade()
{
    return S_BANK::exists();
}

// Initialize of the Bank menu: the current stack of the shown bank becomes
// the initial stack of the mode and is written to the same slot (in a plus
// bank with the initial program as both layers).
bool initializeCurrentStack()
{
    const bool split = VAV_Mode_Module::is_SPLIT();
    const qint64 bank = newStackModule::cur_STK_B();
    const qint64 slot = newStackModule::cur_STK_P();
    if (!newStackModule::isStackBank(split, bank) || slot < 0 || slot > 127)
        return false;
    VAV_Program initial;
    initial.INITIALIZE();
    auto stack = std::make_shared<STK_Program>(split ? 0 : 1);
    (split ? newStackModule::OB_SPL : newStackModule::OB_DBL)[size_t(bank)][size_t(slot)] = stack;
    STP_Class writer;
    writer.write_STACK_ROM_DATA(stack->Data, initial.Data, initial.Data, bank, slot, true);
    Program_Module::UpdateStackBanks(bank);
    return true;
}

void registerCommands()
{
    WindowMenuBar &bar = WindowMenus::MenuStkBank();
    auto add = [&bar](const char *item, std::function<bool(S_BANK &)> run) {
        bar.setHandler(
            QString::fromLatin1(item), [run](qint64) { return run(S_BANK::instance()); }, windowMade);
    };
    // --- the bank ---
    add("Bank_menuCopy", [](S_BANK &w) {
        w.StkGrid()->EXE_CopyFromBank();
        return true;
    });
    add("Bank_menuPaste", [](S_BANK &w) {
        w.StkGrid()->EXE_PasteToBank();
        return true;
    });
    add("Bank_menuRename", [](S_BANK &w) {
        if (w.StkGrid()->count() == 0 || w.StkGrid()->get_Selected().isEmpty())
            return false;
        // The current stack, which need not be the highlighted row.
        const qint64 bank = newStackModule::cur_STK_B();
        const qint64 slot = newStackModule::cur_STK_P();
        const auto stack = newStackModule::stackAt(VAV_Mode_Module::is_SPLIT(), bank, slot);
        if (!stack)
            return false;
        renwin::instance().Set_RenameSTK(*stack, bank, slot, QStringLiteral("BNSTK"));
        return true;
    });
    add("Bank_menuInitialize", [](S_BANK &) { return initializeCurrentStack(); });
    add("Bank_menuEditStackFromBank", [](S_BANK &) {
        const auto stack = newStackModule::stackAt(VAV_Mode_Module::is_SPLIT(), newStackModule::cur_STK_B(),
                                                   newStackModule::cur_STK_P());
        if (!stack)
            return false;
        stack->Send_Edit_DATA(true);
        return true;
    });
    // --- the library ---
    add("Library_menuCopy", [](S_BANK &w) {
        w.LbList()->fun_Copy();
        return true;
    });
    add("Library_menuPaste", [](S_BANK &w) {
        w.LbList()->fun_Paste();
        return false;
    });
    add("Library_menuCut", [](S_BANK &w) {
        w.LbList()->fun_Cut();
        return true;
    });
    add("Library_menuDelete", [](S_BANK &w) {
        w.LbList()->fun_DeleteSelected();
        return true;
    });
    add("Library_menuEditStackFromLib", [](S_BANK &w) { return w.editFromLibrary(); });
    add("Library_menuRename", [](S_BANK &w) {
        w.LbList()->RenameItem();
        return false;
    });
    add("Library_menuNew", [](S_BANK &w) {
        w.fun_New_Library();
        return false;
    });
    add("Library_menuClearCategory", [](S_BANK &w) {
        w.LbList()->fun_DeleteCat();
        return true;
    });
    add("Library_menuLibLoad", [](S_BANK &w) {
        w.fun_File_LoadLibAs();
        return true;
    });
    add("Library_menuLoadSingleStack", [](S_BANK &) {
        File_Manager::Load_RAM_Program_As(QString(), 0, 0);
        return true;
    });
    add("Library_menuLoadBank", [](S_BANK &w) {
        w.fun_LoadFromBank();
        return false;
    });
}

} // namespace

void installStackManager()
{
    EditViewModule::Hooks &view = EditViewModule::hooks();
    view.showStackManager = [] { window().ShowMe(); };
    view.hideStackManager = [] {
        if (S_BANK::exists())
            S_BANK::instance().hide();
    };
    S_BANK::ShowEditor() = [] {
        EditX &main = EditX::instance();
        main.show();
        main.raise();
        main.activateWindow();
    };
    S_BANK::PlayKey() = [](const QString &key) { Key_Piano_Module::isShortcut(key, false); };
    registerCommands();
}
