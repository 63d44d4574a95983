#include "app/ui/LibraryWiring.h"

#include "banks/ui/S_BANK.h"
#include "base/Dialogs.h"
#include "base/Miscellenous.h"
#include "editor/ui/EditViewModule.h"
#include "editor/ui/EditX.h"
#include "files/File_Manager.h"
#include "library/Libraries.h"
#include "library/QSnapShots.h"
#include "library/ui/AddToWin.h"
#include "library/ui/SNAP.h"
#include "library/ui/renwin.h"
#include "model/BankNames.h"
#include "model/ModelHooks.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"
#include "stacks/NewStackFunModule.h"
#include "sysex/SysexHooks.h"
#include "tools/ui/ToolWindowsHooks.h"

namespace
{
// The single-program save dialog for an edit buffer requested to be saved.
void saveProgram(const QByteArray &message, const QString &name)
{
    File_Manager::Save_Single_Program_As(message, name);
}

const STK_Program *editStack()
{
    return ProgramSession::current().stackEdit(newStackModule::getSM() == 1 ? 1 : 0);
}

// The stack edit buffer that arrived for the library: an entry of the current
// mode filed under the stack's own category, which becomes the one shown.
void addStackToLibrary(Libraries &libraries)
{
    // The Stack Manager shows the category the stack went to.
    if (S_BANK::exists()) {
        S_BANK::made().fun_Add_CurrentToLib();
        return;
    }
    const auto stack = editStack();
    if (!libraries.SLIB || !stack)
        return;
    const qint64 category = stack->Cat();
    libraries.SLIB->AddStack(stack->Data, category);
    libraries.SLIB->Current_Cat = category;
}

} // namespace

void installLibrary(Libraries &libraries)
{
    auto &sysex = SysexHooks::hooks();
    // An edit buffer that was requested for the library, the copy buffer or a
    // file goes there when it arrives.
    sysex.addProgramToLibrary = [&libraries](const QByteArray &image, qint64 category) {
        if (libraries.PLIB)
            libraries.PLIB->AddItem(image, category);
    };
    sysex.copyProgram = [&libraries](int layer) {
        const auto &edit = ProgramSession::current().programEdit(layer == 1 ? 1 : 0);
        if (libraries.PLIB && edit)
            libraries.PLIB->copy_Add_OneProgram(*edit, true);
    };
    sysex.saveProgram = &saveProgram;
    sysex.addStackToLibrary = [&libraries] { addStackToLibrary(libraries); };
    sysex.copyStack = [&libraries] {
        if (const auto stack = editStack(); stack && libraries.SLIB)
            libraries.SLIB->copy_Add_Stack(*stack, true);
    };
    // The single-stack save dialog for the stack edit buffer.
    sysex.saveStack = [] { NewStackFunModule::Save_Stack_As(-1, -1); };
    // The snapshots live for the run: the quit's question names those no file keeps.
    Miscellenous::lostAtQuit() = [&libraries] { return QSnapShots::lostAtQuit(libraries); };

    // The Snapshots window, from the main window's "View Snap Shots"; its
    // "Edit" brings the main window back to the front.
    EditViewModule::hooks().showSnap = [&libraries] {
        SNAP &window = SNAP::instance(libraries);
        window.show();
        window.raise();
        window.activateWindow();
    };
    SNAP::showMainWindow() = [] {
        EditX &main = EditX::instance();
        main.show();
        main.raise();
        main.activateWindow();
    };

    // The tools' Add button names the program and files it in the library.
    ToolWindows::hooks().addToLibrary = [&libraries](const VAV_Program &program) {
        AddToWin::instance(libraries).AddToLib(program);
    };

    ModelHooks::hooks().setRenameCategory = [](qint64 category, const QString &label) {
        if (renwin::exists())
            renwin::instance().setCategory(category, label);
    };
}
