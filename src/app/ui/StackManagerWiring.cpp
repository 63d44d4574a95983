/*
 * Ties the stack bank window to the editor: how it is shown and hidden, how it reaches the main
 * window and the keyboard, and what its menu commands do. The commands sit in a constant table of
 * id, work and availability test, which registerCommands() hands to the menu bar row by row. The
 * tests ask S_BANK::exists() before they touch the window, so checking a menu item does not create
 * it; running a command goes through S_BANK::instance(). Rename, initialize and edit in the Bank
 * menu work on newStackModule's current stack.
 */
#include "app/ui/StackManagerWiring.h"

#include "banks/MenuBankRows.h"
#include "banks/ui/S_BANK.h"
#include "editor/ui/EditViewModule.h"
#include "editor/ui/EditX.h"
#include "editor/ui/WindowMenus.h"
#include "files/File_Manager.h"
#include "keyboard/Key_Play_Module.h"
#include "library/Libraries.h"
#include "library/Library_StackClass.h"
#include "library/ui/ListBox_StackLib_Class.h"
#include "library/ui/ListBox_StackProg_Class.h"
#include "library/ui/renwin.h"
#include "model/ModelEvents.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/STK_Program.h"
#include "model/StackActs.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"
#include "stacks/NewStackFunModule.h"
#include "sysex/STP_Class.h"

namespace
{

S_BANK &window(Libraries &libraries)
{
    // The menu bar is handed over at every opening, since instance() does not tell whether it has
    // just made the window.
    S_BANK &w = S_BANK::instance(libraries);
    w.takeMenuBar(WindowMenus::MenuStkBank().bar());
    return w;
}

bool windowMade()
{
    return S_BANK::exists();
}

// Initialize of the Bank menu: the current stack of the shown bank, whatever
// rows are highlighted.
bool initializeCurrentStack()
{
    return NewStackFunModule::initializeStack(newStackModule::cur_STK_B(), newStackModule::cur_STK_P());
}

// The stack clipboard lives in the stack library: a copy shows there (the
// paste entries of the library's menus).
void clipboardChanged()
{
    // Sent after the copy is done, so that a listener reading the clipboard finds the new content.
    emit ModelEvents::instance().libraryChanged(ModelEvents::StackLibrary);
}

bool bankRowsChosen()
{
    // The order matters: made() is reached only when the window exists, because && stops at a
    // false exists().
    return S_BANK::exists() && !S_BANK::made().StkGrid()->get_Selected().isEmpty();
}

bool libraryRowsChosen()
{
    return S_BANK::exists() && !S_BANK::made().LbList()->get_Selected().isEmpty();
}

bool clipboardFilled()
{
    if (!S_BANK::exists())
        return false;
    // The window's own libraries are read because this test takes no arguments and so cannot be
    // given the reference that registerCommands() captures.
    const Libraries &libraries = S_BANK::made().libraries();
    // With two bank rows chosen and COPY_COUNT 0, bankRowsChosen() is true but this is false, so
    // Paste is not offered; with COPY_COUNT 1 it is. A null SLIB counts as an empty clipboard.
    return libraries.SLIB && libraries.SLIB->COPY_COUNT > 0;
}

std::shared_ptr<const STK_Program> currentStack()
{
    // The split mode, the bank and the position together pick the stack. The result may be null,
    // which callers take as no stack to work on.
    return newStackModule::stackAt(VAV_Mode_Module::is_SPLIT(), newStackModule::cur_STK_B(),
                                   newStackModule::cur_STK_P());
}

bool renameCurrentStack()
{
    // Holding the shared_ptr for the whole function keeps the stack alive while the rename window
    // is filled from it.
    const auto stack = currentStack();
    if (!stack)
        return false;
    // Bank and position are read again here after currentStack() has used them. Nothing in between
    // may change them, or the window would be given one stack and the place of another.
    renwin::instance().Set_RenameSTK(*stack, newStackModule::cur_STK_B(), newStackModule::cur_STK_P(),
                                     QStringLiteral("BNSTK"));
    return true;
}

bool editCurrentStack()
{
    // Tested here as well as in the availability column, so a run without a current stack returns
    // false instead of dereferencing null.
    const auto stack = currentStack();
    if (!stack)
        return false;
    StackActs::Send_Edit_DATA(ProgramSession::current(), *stack, true);
    return true;
}

// The window's own commands on its lists and clipboard, one line each: the
// item's id, its work and when it is offered: the window is made, and the
// rows or the clipboard it works on are there.
struct Command {
    MenuTable::StackBankCommand id;
    // The result goes back to the menu bar unchanged through the handler.
    bool (*run)(S_BANK &w);
    // Both members are plain function pointers, which lets the table be constexpr. Its lambdas
    // therefore capture nothing, and the work reaches the libraries through the window it is
    // passed.
    bool (*available)();
};

using St = MenuTable::StackBankCommand;

// clang-format off
constexpr Command commands[] = {
    // --- the bank ---
    {St::Bank_menuCopy, [](S_BANK &w) { w.StkGrid()->EXE_CopyFromBank(); clipboardChanged(); return true; },
     bankRowsChosen},
    {St::Bank_menuPaste, [](S_BANK &w) { w.StkGrid()->EXE_PasteToBank(); return true; },
     [] { return bankRowsChosen() && clipboardFilled(); }},
    // The current stack, which need not be the highlighted row.
    {St::Bank_menuRename, [](S_BANK &) { return renameCurrentStack(); },
     [] { return bankRowsChosen() && currentStack(); }},
    {St::Bank_menuInitialize, [](S_BANK &) { return initializeCurrentStack(); },
     [] { return windowMade() && currentStack(); }},
    {St::Bank_menuEditStackFromBank, [](S_BANK &) { return editCurrentStack(); },
     [] { return windowMade() && currentStack(); }},
    // --- the library ---
    {St::Library_menuCopy, [](S_BANK &w) { w.LbList()->fun_Copy(); clipboardChanged(); return true; },
     libraryRowsChosen},
    {St::Library_menuPaste, [](S_BANK &w) { w.LbList()->fun_Paste(); return false; }, clipboardFilled},
    {St::Library_menuCut, [](S_BANK &w) { w.LbList()->fun_Cut(); return true; }, libraryRowsChosen},
    {St::Library_menuDelete, [](S_BANK &w) { w.LbList()->fun_DeleteSelected(); return true; }, libraryRowsChosen},
    {St::Library_menuEditStackFromLib, [](S_BANK &w) { return w.editFromLibrary(); }, libraryRowsChosen},
    {St::Library_menuRename, [](S_BANK &w) { w.LbList()->RenameItem(); return false; }, libraryRowsChosen},
    {St::Library_menuNew, [](S_BANK &w) { w.fun_New_Library(); return false; }, windowMade},
    {St::Library_menuClearCategory, [](S_BANK &w) { w.LbList()->fun_DeleteCat(); return true; },
     [] { return windowMade() && S_BANK::made().LbList()->count() > 0; }},
    {St::Library_menuLibLoad, [](S_BANK &w) { w.fun_File_LoadLibAs(); return true; }, windowMade},
    {St::Library_menuLoadSingleStack,
     [](S_BANK &) { File_Manager::Load_RAM_Program_As(QString(), 0, 0); return true; }, windowMade},
    {St::Library_menuLoadBank, [](S_BANK &w) { w.fun_LoadFromBank(); return false; }, windowMade},
};
// clang-format on

void registerCommands(Libraries &libraries)
{
    // Each handler copies the row's function pointer but holds libraries by reference. The window
    // is looked up when the command runs, not here, so registering creates no window.
    WindowMenuBar &bar = WindowMenus::MenuStkBank();
    for (const Command &c : commands)
        bar.setHandler(
            c.id, [run = c.run, &libraries](qint64) { return run(S_BANK::instance(libraries)); },
            c.available);
}

} // namespace

// The hooks and menu handlers set here keep a reference to libraries, so it must outlive them.
void installStackManager(Libraries &libraries)
{
    EditViewModule::Hooks &view = EditViewModule::hooks();
    view.showStackManager = [&libraries] { window(libraries).ShowMe(); };
    // Hiding asks exists() first, so that a window not yet made is not created just to be hidden.
    view.hideStackManager = [] {
        if (S_BANK::exists())
            S_BANK::made().hide();
    };
    S_BANK::ShowEditor() = [] {
        EditX &main = EditX::instance();
        main.show();
        main.raise();
        main.activateWindow();
    };
    S_BANK::PlayKey() = [](const QString &key) { Key_Piano_Module::isShortcut(key, false); };
    registerCommands(libraries);
}
