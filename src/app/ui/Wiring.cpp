#include "app/ui/Wiring.h"

#include "base/Dialogs.h"
#include "base/Hook.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>

#include <vector>

#include "app/CoreWiring.h"
#include "app/StartUp.h"
#include "app/ui/LibraryWiring.h"
#include "app/ui/MesQ.h"
#include "app/ui/PhantomWiring.h"
#include "app/ui/StackManagerWiring.h"
#include "banks/MenuBankRows.h"
#include "banks/ui/P_BANK.h"
#include "base/Miscellenous.h"
#include "base/ui/Diagnostics.h"
#include "base/ui/SingleWindow.h"
#include "editor/ui/BankList_cont.h"
#include "editor/ui/EditACon.h"
#include "editor/ui/EditViewModule.h"
#include "editor/ui/EditX.h"
#include "editor/ui/EditorWiring.h"
#include "editor/ui/MainWindowWiring.h"
#include "editor/ui/MenuEdit.h"
#include "editor/ui/ModPop.h"
#include "editor/ui/PRBK_cont.h"
#include "editor/ui/Section_Class.h"
#include "editor/ui/StackList_cont.h"
#include "editor/ui/StackWiring.h"
#include "editor/ui/WindowMenus.h"
#include "files/File_Manager.h"
#include "files/FilesSession.h"
#include "files/PROG_Lib_Module.h"
#include "keyboard/Key_Play_Module.h"
#include "keyboard/ui/KeyboardWiring.h"
#include "library/Libraries.h"
#include "midi/MIDITimerSet.h"
#include "midi/MIDI_Module.h"
#include "model/BankNames.h"
#include "model/CwkVirCont.h"
#include "model/Cwk_STK_Cont.h"
#include "model/FactoryData.h"
#include "model/ModelEvents.h"
#include "model/ModelHooks.h"
#include "model/ModelSend.h"
#include "model/ModuleNew.h"
#include "model/ProgramSession.h"
#include "model/newUpdateModule.h"
#include "search/SearchSession.h"
#include "search/ui/BankPreview.h"
#include "search/ui/ProgSearch.h"
#include "setup/ConnectionWatch.h"
#include "setup/ui/SetupWiring.h"
#include "stacks/StackHooks.h"
#include "sysex/SysexClass.h"
#include "sysex/SysexHooks.h"
#include "tools/ui/Flt_Lib_Win.h"
#include "tools/ui/PatchMaker.h"
#include "tools/ui/SndMutCont.h"
#include "tools/ui/ToolWindowsHooks.h"
#include "transfer/ui/PstLoader.h"
#include "transfer/ui/SysexWindows.h"
#include "transfer/ui/writeSTK.h"
#include "widgets/ui/CwkVirContPainter.h"
#include "widgets/ui/ModelPopups.h"

namespace Wiring
{

// Hooks left unset on purpose because the window that answers them is not
// built yet. The list only shrinks: a window that is built installs its
// hooks in install() and takes them off here. Every such window is built
// now, so the list stays empty.
const std::vector<const char *> hooksWaitingForWindows = {};

namespace
{

// Letter keys typed into any window play notes; the main window's key scan
// ends each note when its key comes up.
void installKeyboard(Libraries &libraries)
{
    KeyboardWiring::install();
    Key_Play_Module::hooks().armKeyScan = [] { EditX::instance().TimerNote.start(); };
    EditX::Services &editor = EditX::instance().services;
    editor.playKey = [](const QString &key) { Key_Piano_Module::isShortcut(key, false); };
    writeSTK::hooks().playKey = [](const QString &key) { Key_Piano_Module::isShortcut(key, true); };
    ToolWindows::hooks().playKey = [](const QString &key) { Key_Piano_Module::isShortcut(key, true); };
    editor.showPatchMaker = [&libraries] { PatchMaker::instance(libraries).ShowMe(); };
    P_BANK::hooks().playKey = [](const QString &key) { Key_Piano_Module::isShortcut(key, false); };
    editor.showFilterTemplates = [] { Flt_Lib_Win::showWindow(); };
    editor.releaseNotes = [] { return Key_Play_Module::releaseNotes(); };
}

// The bank area is made in the main window's face the first time the bank
// view is shown.
void installBankBrowser(Libraries &libraries)
{
    PRBK_cont::Services &services = PRBK_cont::services;
    services.accessPRO = [&libraries](qint64 code) { return ModPop::AccessPRO(libraries, code); };
    services.canRun = [](qint64 code) { return ModPop::canRun(code); };
    services.playKey = [](const QString &key) { Key_Piano_Module::isShortcut(key, false); };
    services.showSearch = [] { ProgSearch::showSearch(); };
    EditViewModule::registerMaker(EditViewModule::BankView, [&libraries](QWidget *face) -> QWidget * {
        PRBK_cont &panel = PRBK_cont::instance(libraries);
        panel.setParent(face);
        return &panel;
    });
}

// A file dropped on the editor area or the bank lists is read once the drop
// has returned, so that no message or window opens while the desktop still
// holds the drag.
void installFileDrops()
{
    EditACon::dropProgramFile() = [](const QString &path) {
        Dialogs::later([path] { PROG_Lib_Module::Drop_Prg_File(path, 0, QStringLiteral("ProgEdit"), 0); });
    };
    BankList_cont::dropAllDataFile() = [](const QString &path) {
        Dialogs::later([path] { PROG_Lib_Module::Drop_Prg_File(path, 0, QStringLiteral("AllData"), 0); });
    };
}

// Edit -> Search and File -> Program Bank Names; while the Search window is
// open the panels leave the edited layer alone.
void installSearch()
{
    Section_Class::searchWindowOpen() = [] { return SearchSession::current().SearchWin; };
    EditX &window = EditX::instance();
    window.setHandler(MenuTable::Command::EditSearch, [](qint64) {
        ProgSearch::showSearch();
        return true;
    });
    window.setHandler(MenuTable::Command::FileProgramBankNames, [](qint64) {
        BankPreview::showPreview();
        return true;
    });
}

// The Program Bank Manager, made on first use with the menu bar of its own.
P_BANK &bankManager(Libraries &libraries)
{
    const bool made = P_BANK::exists();
    P_BANK &window = P_BANK::instance(libraries);
    if (!made) {
        window.setMenuBar(WindowMenus::MenuBank().bar());
    }
    return window;
}

void installBankManager(Libraries &libraries)
{
    EditViewModule::Hooks &views = EditViewModule::hooks();
    views.showProgramManager = [&libraries] { bankManager(libraries).ShowMe(); };
    views.hideProgramManager = [] {
        if (P_BANK::exists())
            P_BANK::made().hide();
    };
    P_BANK::Hooks &manager = P_BANK::hooks();
    manager.runMenu = [](MenuTable::BankCommand command) { return WindowMenus::MenuBank().choose(command); };
    manager.menuAvailable = [](MenuTable::BankCommand command) {
        // The whole bar follows, as it would when its menu opens.
        WindowMenuBar &bar = WindowMenus::MenuBank();
        bar.items().refreshEnabled();
        return bar.available(command);
    };
    manager.showEditor = [](bool editorView) {
        if (editorView)
            ModuleNew::hooks().editorsListMenu("Voice");
        EditX &main = EditX::instance();
        main.show();
        main.raise();
        main.activateWindow();
    };
    // The generator's Top Offspring list shows one row a kept program; it
    // shows none until the generator was first shown.
    manager.topOffspringRows = [] {
        return SndMutCont::exists() && SndMutCont::instance().Loaded ? ProgramSession::current().TopKidsCount
                                                                     : 0;
    };
}

// Every load that stages banks shows them in the Bank Loader.
void installBankLoader(Libraries &libraries)
{
    File_Manager::showStaged() = [&libraries] {
        const File_Manager::Staged &staged = FilesSession::current().LoadedSet;
        PstLoader::instance(libraries).Load_Set(staged.set, staged.title,
                                                staged.preselect ? staged.bank : -1);
    };
    StackHooks::hooks().loadSysexToBanks = [&libraries](const QString &title, qint64 kind) {
        PstLoader::instance(libraries).Load_SysexToBanks(title, kind);
    };
    PstLoader::hooks().playKey = [](const QString &key) { Key_Piano_Module::isShortcut(key, true); };
    // The bank managers' factory presets are staged, never put straight
    // into the editor's banks.
    auto factory = [&libraries](qint64) {
        PstLoader::instance(libraries).Load_UserData(FactoryData::userPresets(),
                                                     QStringLiteral("Factory Presets - 1st Release"), -1);
        return true;
    };
    WindowMenus::MenuBank().setHandler(MenuTable::BankCommand::File_LoadFactoryPresets, factory);
    WindowMenus::MenuStkBank().setHandler(MenuTable::StackBankCommand::Load_Factory_Presets, factory);
}

} // namespace

void install(StartUp::Stores &stores)
{
    Libraries &libraries = stores.libraries;
    CoreWiring::install(libraries);
    // Before the main window is made: its BANKS button is offered by whether
    // the bank view has a panel to show.
    installBankBrowser(libraries);
    installAppWindows();
    StartUp::installHooks(stores);
    ModelPopups::install();
    installControls();
    SysexWindows::install(stores.phantoms);
    installSetup();
    installLibrary(libraries);
    StackWiring::installStacks();
    installStackManager(libraries);
    installMainWindow();
    // The main window's copy, paste and snapshot commands work on the libraries.
    EditX::instance().setLibraries(libraries);
    ModPop::installCommands(libraries);
    EditorWiring::installEditor();
    WindowMenus::install(libraries, stores.phantoms);
    installPhantom(stores.phantoms);
    installBankManager(libraries);
    installBankLoader(libraries);
    installKeyboard(libraries);
    installSearch();
    installFileDrops();
    ToolWindows::hooks().keepFile = [&keepers = stores.keepers](Keeper &file) { keepers.add(file); };
    KeeperHooks::hooks().runList = [&keepers = stores.keepers] { return &keepers; };
    // The deferred work of received MIDI runs on the application's timers.
    MIDITimerSet::install();
}

void tearDown(Libraries &libraries)
{
    SingleWindows::destroyAll();
    PRBK_cont::destroyInstance();
    // Windows that went with deleteLater go now, before the modules they
    // draw from are put back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowMenus::dropBars();
    MIDITimerSet::uninstall();
    ConnectionWatch::uninstall();
    CoreWiring::joinFloors(libraries);
}

QStringList hooksWaiting()
{
    QStringList names;
    for (const char *name : hooksWaitingForWindows)
        names << QString::fromLatin1(name);
    return names;
}

QStringList waitingForWindows()
{
    // Menu commands of the main window, the bank managers' and the phantom
    // banks' bars whose windows are not built yet are listed by caption.
    return hooksWaiting() + ModPop::waiting() + StackWiring::stacksWaiting() + mainWindowWaiting() +
           WindowMenus::waiting();
}

QList<HookState> hookStates()
{
    QList<HookState> states;
    for (const AnyHook *hook : AnyHook::all())
        states.append(HookState{QString::fromLatin1(hook->name()), hook->installed()});
    return states;
}

} // namespace Wiring
