// The bars of the Program Bank Manager, the Stack Manager and the Phantom
// Banks window. Their handlers are registered here by item name; commands
// that are the main window's own commands run the main window's handler, the
// bank commands go to the stored banks, the library and the phantom store.
// Commands that work on a window's list selection wait for that window.
#include "editor/ui/WindowMenus.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenuBar>

#include <memory>

#include "banks/ui/P_BANK.h"
#include "editor/ui/EditX.h"
#include "editor/ui/MenuEdit.h"
#include "files/BankCommands.h"
#include "files/File_Manager.h"
#include "library/Libraries.h"
#include "library/Library_Class.h"
#include "library/ui/renwin.h"
#include "lists/NewLibrary_Module.h"
#include "model/Declaration_Module.h"
#include "model/ModelEvents.h"
#include "model/Program_Module.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"
#include "phantom/PhantomClass.h"
#include "stacks/NewStackFunModule.h"
#include "stacks/StackHooks.h"
#include "sysex/SysexClass.h"
#include "sysex/SysexHooks.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "sysex/ZZZZZ.h"
#include "sysex/ui/M_REC.h"

namespace
{
QString key(const QString &name)
{
    return name.toLower();
}
} // namespace

WindowMenuBar::WindowMenuBar(MenuTable::Bar rows)
    : rows_(rows), bar_(new QMenuBar), items_(new MenuEdit(bar_, rows))
{
    items_->chosen = [this](const QString &name, qint64 index) { choose(name, index); };
    items_->available = [this](const QString &name) {
        const auto found = handlers_.find(key(name));
        return found != handlers_.end() && (!found->available || found->available());
    };
    items_->refreshEnabled();
}

WindowMenuBar::~WindowMenuBar()
{
    // A window that took the bar owns it and deletes it with itself.
    if (!bar_->parent())
        delete bar_;
}

QAction *WindowMenuBar::item(const QString &name, qint64 index) const
{
    return items_->item(name, index);
}

void WindowMenuBar::setHandler(const QString &name, Run run, std::function<bool()> available)
{
    handlers_.insert(key(name), Handler{std::move(run), std::move(available)});
    items_->refreshEnabled();
}

bool WindowMenuBar::hasHandler(const QString &name) const
{
    return handlers_.contains(key(name));
}

bool WindowMenuBar::choose(const QString &name, qint64 index)
{
    const auto found = handlers_.find(key(name));
    if (found == handlers_.end() || !found->run)
        return false;
    if (found->available && !found->available())
        return false;
    return found->run(index);
}

QStringList WindowMenuBar::commandsWaiting() const
{
    QStringList out;
    for (const MenuTable::Item &row : MenuTable::items(rows_)) {
        // An item with an empty caption is never a command, and "Receive
        // Banks Plus" has no command on this instrument.
        if (row.role == MenuTable::Role::Command && *row.caption &&
            qstrcmp(row.name, "MIDIReceivePlus") != 0 && !handlers_.contains(key(row.name)))
            out << QString::fromLatin1(row.name);
    }
    return out;
}

namespace WindowMenus
{

namespace
{
std::unique_ptr<WindowMenuBar> bank_, stackBank_, phantom_;

WindowMenuBar &made(std::unique_ptr<WindowMenuBar> &slot, MenuTable::Bar rows)
{
    if (!slot) {
        // Bars no window has taken go before the application object does.
        static const bool dropAtExit = [] {
            qAddPostRoutine(WindowMenus::reset);
            return true;
        }();
        (void)dropAtExit;
        slot = std::make_unique<WindowMenuBar>(rows);
    }
    return *slot;
}

qint64 currentBank()
{
    return Program_Module::Cur_SBn[size_t(VAV_Mode_Module::CUR_LAYER() != 0)];
}

bool currentBankReceivable()
{
    return MenuTable::canReceiveBank(currentBank());
}

bool currentBankTransmittable()
{
    return MenuTable::canTransmitBank(currentBank());
}

// Runs the main window's command of the same work.
void forward(WindowMenuBar &bar, const char *item, MenuTable::Command command)
{
    bar.setHandler(
        QString::fromLatin1(item),
        [command](qint64 index) { return EditX::instance().runCommand(command, index); },
        [command] { return EditX::exists() && EditX::instance().commandAvailable(command); });
}

// Quit and Close hide the window that shows the bar; the application goes on.
void hideWindow(WindowMenuBar &bar, const char *item)
{
    QMenuBar *menuBar = bar.bar();
    bar.setHandler(
        QString::fromLatin1(item),
        [menuBar](qint64) {
            if (QWidget *window = menuBar->parentWidget())
                window->window()->hide();
            return true;
        },
        [menuBar] { return menuBar->parentWidget() && menuBar->window()->isVisible(); });
}

void forwardCommon(WindowMenuBar &bar, bool stackBar)
{
    using Main = MenuTable::Command;
    forward(bar, stackBar ? "FileLoadAllVAV808Data" : "File_LoadAll", Main::FileLoadAllVAZ8Data);
    forward(bar, stackBar ? "FileSaveAllVAV808Data" : "File_SaveAll", Main::FileSaveAllVAZ8Data);
    forward(bar, stackBar ? "FileLoadSysexFile" : "File_LoadSysexFile", Main::FileLoadSysexFile);
    forward(bar, stackBar ? "FileSaveAllBanksasSysexFile" : "File_SaveAllBanksasSysexFile",
            Main::FileSaveAllDataasSysexfile);
    forward(bar, stackBar ? "FileProgramBanks" : "File_ProgramBanks", Main::FileProgramBanks);
    forward(bar, stackBar ? "FilePhantomProgramBanks" : "File_PhantomProgramBanks", Main::FilePhantomBanks);
    forward(bar, stackBar ? "Bank_menuBankSearch" : "Bank_Search", Main::EditSearch);
    forward(bar, stackBar ? "MIDI_menuMIDISetup" : "MIDI_MidiSetup", Main::meuMIDISet);
    forward(bar, stackBar ? "MIDI_menuGlobalSettings" : "MIDI_GlobalSettings", Main::mueMainSet);
    forward(bar, stackBar ? "OptionsPiano" : "Options_Piano", Main::OptionsVPiano);
    forward(bar, stackBar ? "OptionsXYPad" : "Options_XYPad", Main::OptionsXYPad);
    forward(bar, stackBar ? "HelpVAZ8Help" : "Help_HelpOnLine", Main::HelpHelpOnLine);
    forward(bar, "HelpEditorHomePage", Main::HelpEditorHomePage);
    bar.setHandler(QString::fromLatin1(stackBar ? "HelpVAV808OSUpdate" : "Help_OSUpdate"),
                   [](qint64) { return SysexHooks::hooks().showOsUpdate(); });
}

void installBank()
{
    WindowMenuBar &bar = MenuBank();
    using Main = MenuTable::Command;
    forwardCommon(bar, false);
    forward(bar, "Help_About", Main::AppleAbout);
    forward(bar, "Generator_Genetics", Main::OptionsProgramGenetics);
    forward(bar, "Generator_Morpher", Main::OptionsMorpher);
    hideWindow(bar, "File_Quit");
    // The bank and library commands act on the window's lists; those that
    // work on a selection are offered only while there is one.
    using Command = bool (P_BANK::*)();
    using Test = bool (P_BANK::*)() const;
    struct WindowCommand {
        const char *name;
        Command run;
        Test available;
    };
    const WindowCommand windowCommands[] = {
        {"Bank_Copy", &P_BANK::Bank_Copy_Action, &P_BANK::bankRowsSelected},
        {"Bank_Paste", &P_BANK::Bank_Paste_Action, &P_BANK::bankPasteAvailable},
        {"Bank_Rename", &P_BANK::Bank_Rename_Action, &P_BANK::bankRowsSelected},
        {"Bank_Initialize", &P_BANK::Bank_Initialize_Action, nullptr},
        {"Bank_EditProgramFromBank", &P_BANK::Bank_EditProgramFromBank_Action, nullptr},
        {"Bank_NewBank", &P_BANK::Bank_NewBank_Action, nullptr},
        {"Bank_SaveUserBank", &P_BANK::Bank_SaveUserBank_Action, nullptr},
        {"Librarian_Copy", &P_BANK::Librarian_Copy_Action, &P_BANK::libraryRowsSelected},
        {"Librarian_Paste", &P_BANK::Librarian_Paste_Action, &P_BANK::copyBufferFilled},
        {"Librarian_Cut", &P_BANK::Librarian_Cut_Action, &P_BANK::libraryRowsSelected},
        {"Librarian_Delete", &P_BANK::Librarian_Delete_Action, &P_BANK::libraryRowsSelected},
        {"Librarian_EditProgramFromLib", &P_BANK::Librarian_EditProgramFromLib_Action,
         &P_BANK::libraryRowsSelected},
        {"Librarian_Rename", &P_BANK::Librarian_Rename_Action, &P_BANK::libraryRowsSelected},
        {"Librarian_New", &P_BANK::Librarian_New_Action, nullptr},
        {"Librarian_ClearCategory", &P_BANK::Librarian_ClearCategory_Action, nullptr},
        {"Librarian_LoadFile", &P_BANK::Librarian_LoadFile_Action, nullptr},
        {"Librarian_Save", &P_BANK::Librarian_Save_Action, nullptr},
        {"Librarian_LoadSingleProgram", &P_BANK::Librarian_LoadSingleProgram_Action, nullptr},
        {"Librarian_LoadFromUserBank", &P_BANK::Librarian_LoadFromUserBank_Action, nullptr},
        {"Librarian_AddTopOffspring", &P_BANK::Librarian_AddTopOffspring_Action, nullptr},
    };
    for (const WindowCommand &c : windowCommands)
        bar.setHandler(
            QString::fromLatin1(c.name), [run = c.run](qint64) { return (P_BANK::made().*run)(); },
            [available = c.available] {
                return P_BANK::exists() && (!available || (P_BANK::made().*available)());
            });
    // A bank file of the current bank goes to the Bank Loader, from where the
    // user copies or sends it; no bank changes here.
    bar.setHandler(
        QStringLiteral("Bank_LoadUserBank"),
        [](qint64) {
            ZUR_FileL_Module::SysexC = std::make_shared<SysexClass>();
            File_Manager::File_Load_Program_Bank_As(currentBank());
            return true;
        },
        [] { return P_BANK::exists() && File_Manager::showStaged().installed(); });
    bar.setHandler(
        QStringLiteral("MIDI_ReceiveUserBank"),
        [](qint64) { return P_BANK::made().MIDI_ReceiveUserBank_Action(); },
        [] { return P_BANK::exists() && currentBankReceivable(); });
    bar.setHandler(
        QStringLiteral("MIDI_TransmitUserBank"),
        [](qint64) { return P_BANK::made().MIDI_TransmitUserBank_Action(); },
        [] { return P_BANK::exists() && currentBankTransmittable(); });
    const std::pair<const char *, qint64> views[] = {
        {"ViewExpanded", 0}, {"ViewNameOnly", 1}, {"ViewNameandCategory", 2}};
    // A view is offered when it is not the one shown.
    for (const auto &[name, mode] : views)
        bar.setHandler(
            QString::fromLatin1(name),
            [mode = mode](qint64) {
                NewLibrary_Module::Change_List_View_Mode(mode);
                return true;
            },
            [mode = mode] {
                return NewLibrary_Module::RowsHeight != NewLibrary_Module::rowsHeightFor(mode);
            });
}

void installStackBank()
{
    WindowMenuBar &bar = MenuStkBank();
    forwardCommon(bar, true);
    hideWindow(bar, "FileQuit");
    bar.setHandler(QStringLiteral("Bank_menuNewBank"), [](qint64) {
        return BankCommands::newStackBank(VAV_Mode_Module::is_SPLIT(), newStackModule::cur_STK_B());
    });
    bar.setHandler(QStringLiteral("Bank_menuSaveBank"), [](qint64) {
        const bool split = VAV_Mode_Module::is_SPLIT();
        const qint64 bank = newStackModule::cur_STK_B();
        return File_Manager::Save_Single_Bank_Stack_As(split, bank,
                                                       Declaration_Module::BankStackName(split, bank));
    });
    bar.setHandler(
        QStringLiteral("MIDI_menuReceiveBank"),
        [](qint64) {
            M_REC::instance().ShowREC(555);
            return true;
        },
        [] { return VAV_Mode_Module::is_STACK(); });
    bar.setHandler(
        QStringLiteral("Library_menuLibSave"),
        [](qint64) { return Libraries::current().SLIB->file_Save_Library_As(QString()); },
        [] { return bool(Libraries::current().SLIB); });
    // A stack-bank file of the current stack mode, handed to the Bank Loader.
    bar.setHandler(
        QStringLiteral("Bank_menuLoadBank"),
        [](qint64) {
            NewStackFunModule::Load_Bank_Stack();
            return true;
        },
        [] {
            return (VAV_Mode_Module::is_SPLIT() || VAV_Mode_Module::is_DOUBLE()) &&
                   StackHooks::hooks().loadSysexToBanks.installed();
        });
    bar.setHandler(QStringLiteral("MIDI_menuTransmitBank"), [](qint64) {
        ZZZZZ::Transmit_Stack_Bank(VAV_Mode_Module::is_SPLIT(), newStackModule::cur_STK_B(), true);
        return true;
    });
}

void installPhantom(const std::shared_ptr<PhantomClass> &phantoms)
{
    WindowMenuBar &bar = Menu_Phantom();
    hideWindow(bar, "FileClose");
    using Available = bool (*)(const PhantomClass &);
    Available store = [](const PhantomClass &) { return true; };
    // The store takes new banks and gives one away only while it is active.
    Available active = [](const PhantomClass &p) { return p.ACTIVE; };
    // A dump or an export needs a whole bank shown (a phantom or a factory one).
    Available wholeBankShown = [](const PhantomClass &p) {
        for (const auto &program : p.PHAN_P) {
            if (!program || !program->OK())
                return false;
        }
        return true;
    };
    // Commands on the selected programs need a selection; a paste, something copied.
    Available selected = [](const PhantomClass &p) { return !p.get_Selected().isEmpty(); };
    Available activeSelected = [](const PhantomClass &p) { return p.ACTIVE && !p.get_Selected().isEmpty(); };
    Available pastable = [](const PhantomClass &p) {
        return p.ACTIVE && !p.get_Selected().isEmpty() && !PhantomClass::hooks().copyBuffer().isEmpty();
    };
    Available bankSelected = [](const PhantomClass &p) {
        return p.ACTIVE && p.phan_BANK >= 0 && p.phan_BANK <= p.uCount;
    };
    bar.setHandler(QStringLiteral("EditWriteProgram"), [](qint64) {
        ZUR_MIDI_Module::req_DUMP_toWRITE();
        return true;
    });
    // Every other item runs one command of the store and reports it handled;
    // without a store none is offered.
    using Command = void (*)(PhantomClass &, qint64);
    struct Entry {
        const char *name;
        Command command;
        Available available;
    };
    const Entry commands[] = {
        {"EditNewCollection", [](PhantomClass &p, qint64) { p.menu_EditNewCollection(); }, store},
        {"FileLoadBankCollectionFile", [](PhantomClass &p, qint64) { p.menu_FileLoadBankCollectionFile(); },
         active},
        {"FileSaveBankCollectionFile", [](PhantomClass &p, qint64) { p.File_Save_Set(); }, active},
        {"LoadBankFromFromFile", [](PhantomClass &p, qint64) { p.menu_LoadBankFromFromFile(); }, active},
        {"UserBankBank", [](PhantomClass &p, qint64 i) { p.menu_LoadFromProgramBank(i); }, active},
        {"LoadFromGeneticsTopOffSpring",
         [](PhantomClass &p, qint64) { p.menu_LoadFromGeneticsTopOffSpring(); }, active},
        {"ExportBankSyx", [](PhantomClass &p, qint64 i) { p.menu_ExportBank(i); }, wholeBankShown},
        {"EditCopyX", [](PhantomClass &p, qint64) { p.EXE_CopyFromPhantom(); }, selected},
        {"EditPaste", [](PhantomClass &p, qint64) { p.menu_EditPaste(); }, pastable},
        {"EditAddCurrentProgram", [](PhantomClass &p, qint64) { p.menu_EditAddCurrentProgram(); }, active},
        {"EditInitialize", [](PhantomClass &p, qint64) { p.EXE_InitializePhantom(); }, activeSelected},
        {"EditClearBank", [](PhantomClass &p, qint64) { p.menu_EditClearBank(); }, bankSelected},
        {"EditAddIntializedbank", [](PhantomClass &p, qint64) { p.menu_EditAddIntializedbank(); }, active},
        {"DumptoUserBank", [](PhantomClass &p, qint64 i) { p.menu_MIDIDumpBanktoBank(i); }, wholeBankShown},
    };
    for (const Entry &entry : commands) {
        const Command command = entry.command;
        const Available available = entry.available;
        bar.setHandler(
            QString::fromLatin1(entry.name),
            [&phantoms, command](qint64 index) {
                if (phantoms)
                    command(*phantoms, index);
                return true;
            },
            [&phantoms, available] { return phantoms && available(*phantoms); });
    }
    // The store's change-name command (the window's rename) opens the dialog
    // on the selected work program.
    PhantomClass::renameProgram() = [](PhantomClass &store, qint64 program) {
        renwin::instance().Set_RenamePhan(store, program);
    };
}
} // namespace

WindowMenuBar &MenuBank()
{
    return made(bank_, MenuTable::Bar::Bank);
}

WindowMenuBar &MenuStkBank()
{
    return made(stackBank_, MenuTable::Bar::StkBank);
}

WindowMenuBar &Menu_Phantom()
{
    return made(phantom_, MenuTable::Bar::Phantom);
}

void install(const std::shared_ptr<PhantomClass> &phantoms)
{
    installBank();
    installStackBank();
    installPhantom(phantoms);
}

QStringList waiting()
{
    QStringList out;
    const std::pair<const char *, WindowMenuBar *> bars[] = {
        {"MenuBank", &MenuBank()}, {"MenuStkBank", &MenuStkBank()}, {"Menu_Phantom", &Menu_Phantom()}};
    for (const auto &[name, bar] : bars)
        for (const QString &item : bar->commandsWaiting())
            out << QString::fromLatin1(name) + QStringLiteral(" menu ") + item;
    return out;
}

void reset()
{
    bank_.reset();
    stackBank_.reset();
    phantom_.reset();
}

} // namespace WindowMenus
