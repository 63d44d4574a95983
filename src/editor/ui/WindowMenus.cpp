// The bars of the Program Bank Manager, the Stack Manager and the Phantom
// Banks window. Each bar has one table of its commands here, a line for each
// id of the bar: what the item does and when it is offered. Commands that
// are the main window's own run the main window's command; the bank commands
// go to the bank window, the stored banks, the library and the phantom
// store. A line without work waits for the wiring place, which installs the
// Stack Manager's commands on its lists and the Bank Loader's presets.
#include "editor/ui/WindowMenus.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenuBar>

#include <algorithm>
#include <memory>

#include "banks/MenuBankRows.h"
#include "banks/ui/P_BANK.h"
#include "base/Log.h"
#include "editor/ManagerMenuTable.h"
#include "editor/ui/EditX.h"
#include "editor/ui/MenuEdit.h"
#include "files/BankCommands.h"
#include "files/File_Manager.h"
#include "library/Libraries.h"
#include "library/Library_StackClass.h"
#include "library/ui/renwin.h"
#include "lists/NewLibrary_Module.h"
#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"
#include "phantom/PhantomClass.h"
#include "stacks/NewStackFunModule.h"
#include "stacks/StackHooks.h"
#include "sysex/BankReceive.h"
#include "sysex/SysexClass.h"
#include "sysex/SysexHooks.h"
#include "sysex/SysexSession.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "sysex/ZZZZZ.h"
#include "sysex/ui/M_REC.h"

WindowMenuBar::WindowMenuBar(MenuTable::Bar rows)
    : rows_(rows), bar_(new QMenuBar), items_(new MenuEdit(bar_, rows))
{
    std::size_t count = 0;
    for (const MenuTable::Item &row : MenuTable::items(rows_))
        count = std::max(count, row.command.slot() + 1);
    handlers_.resize(count);
    items_->chosen = [this](MenuTable::RowCommand command, qint64 index) { choose(command, index); };
    items_->available = [this](MenuTable::RowCommand command) { return available(command); };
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

const WindowMenuBar::Handler *WindowMenuBar::handler(MenuTable::RowCommand command) const
{
    if (command.none() || command.bar() != rows_ || command.slot() >= handlers_.size())
        return nullptr;
    const Handler &h = handlers_[command.slot()];
    return h.run ? &h : nullptr;
}

MenuTable::RowCommand WindowMenuBar::commandNamed(const QString &name) const
{
    const MenuTable::Item *row = MenuTable::find(name, rows_);
    return row ? row->command : MenuTable::RowCommand();
}

void WindowMenuBar::setHandler(MenuTable::RowCommand command, Run run, std::function<bool()> available)
{
    if (command.none() || command.bar() != rows_ || command.slot() >= handlers_.size()) {
        qCWarning(lcApp) << "a menu handler for no command of bar" << int(rows_) << "was refused";
        return;
    }
    handlers_[command.slot()] = Handler{std::move(run), std::move(available)};
    items_->refreshEnabled();
}

bool WindowMenuBar::available(MenuTable::RowCommand command) const
{
    const Handler *h = handler(command);
    return h && (!h->available || h->available());
}

bool WindowMenuBar::choose(MenuTable::RowCommand command, qint64 index)
{
    if (!available(command))
        return false;
    return handler(command)->run(index);
}

void WindowMenuBar::setHandler(const QString &name, Run run, std::function<bool()> available)
{
    setHandler(commandNamed(name), std::move(run), std::move(available));
}

bool WindowMenuBar::hasHandler(const QString &name) const
{
    return handler(commandNamed(name)) != nullptr;
}

bool WindowMenuBar::choose(const QString &name, qint64 index)
{
    return choose(commandNamed(name), index);
}

QStringList WindowMenuBar::commandsWaiting() const
{
    QStringList out;
    for (const MenuTable::Item &row : MenuTable::items(rows_)) {
        if (row.role == MenuTable::Role::Command && row.kind != MenuTable::Kind::Inert &&
            !handler(row.command))
            out << QString::fromLatin1(row.name);
    }
    return out;
}

namespace WindowMenus
{

namespace
{
using Main = MenuTable::Command;
using B = MenuTable::BankCommand;
using St = MenuTable::StackBankCommand;
using Ph = MenuTable::PhantomCommand;

std::unique_ptr<WindowMenuBar> bank_, stackBank_, phantom_;

WindowMenuBar &made(std::unique_ptr<WindowMenuBar> &slot, MenuTable::Bar rows)
{
    if (!slot) {
        // Bars no window has taken go before the application object does.
        static const bool dropAtExit = [] {
            qAddPostRoutine(WindowMenus::dropBars);
            return true;
        }();
        (void)dropAtExit;
        slot = std::make_unique<WindowMenuBar>(rows);
    }
    return *slot;
}

// One line of a bar's command table.
template <class Id> struct Line {
    Id id;
    // What the item does, with its Index in a group (-1 outside); true when
    // the command counts as handled. None: the wiring place installs it.
    bool (*run)(WindowMenuBar &bar, qint64 index);
    // Whether it can run now; none: whenever it has work.
    bool (*available)(WindowMenuBar &bar);
};

template <class Id, std::size_t N> void installLines(WindowMenuBar &bar, const Line<Id> (&lines)[N])
{
    for (const Line<Id> &line : lines) {
        if (!line.run)
            continue;
        std::function<bool()> available;
        if (line.available)
            available = [&bar, test = line.available] { return test(bar); };
        bar.setHandler(
            line.id, [&bar, run = line.run](qint64 index) { return run(bar, index); }, std::move(available));
    }
}

// --- what the three bars share ---

template <Main command> bool runMain(WindowMenuBar &, qint64 index)
{
    return EditX::instance().runCommand(command, index);
}

template <Main command> bool mainOffers(WindowMenuBar &)
{
    return EditX::exists() && EditX::instance().commandAvailable(command);
}

// The line of an item that runs the main window's command of the same work.
template <Main command, class Id> constexpr Line<Id> forward(Id id)
{
    return {id, runMain<command>, mainOffers<command>};
}

// Quit and Close hide the window that shows the bar; the application goes on.
bool hideWindow(WindowMenuBar &bar, qint64)
{
    if (QWidget *window = bar.bar()->parentWidget())
        window->window()->hide();
    return true;
}

bool windowShown(WindowMenuBar &bar)
{
    return bar.bar()->parentWidget() && bar.bar()->window()->isVisible();
}

bool showOsUpdate(WindowMenuBar &, qint64)
{
    return SysexHooks::hooks().showOsUpdate();
}

// --- the Program Bank Manager ---

// The bank and library commands act on the window's lists; those that work
// on a selection are offered only while there is one.
template <bool (P_BANK::*command)()> bool onBankWindow(WindowMenuBar &, qint64)
{
    return (P_BANK::made().*command)();
}

bool bankWindowMade(WindowMenuBar &)
{
    return P_BANK::exists();
}

template <bool (P_BANK::*test)() const> bool bankWindowOffers(WindowMenuBar &)
{
    return P_BANK::exists() && (P_BANK::made().*test)();
}

// A bank file of the current bank goes to the Bank Loader, from where the
// user copies or sends it; no bank changes here.
bool loadUserBank(WindowMenuBar &, qint64)
{
    SysexSession::current().SysexC = std::make_shared<SysexClass>();
    File_Manager::File_Load_Program_Bank_As(VAV_Mode_Module::CUR_BANK());
    return true;
}

// The list views: 0 expanded, 1 name only, 2 name and category. A view is
// offered when it is not the one shown.
template <qint64 mode> bool showView(WindowMenuBar &, qint64)
{
    NewLibrary_Module::Change_List_View_Mode(mode);
    return true;
}

template <qint64 mode> bool viewNotShown(WindowMenuBar &)
{
    return NewLibrary_Module::RowsHeight() != NewLibrary_Module::rowsHeightFor(mode);
}

// clang-format off
constexpr Line<B> bankLines[] = {
    // --- File ---
    forward<Main::FileLoadAllVAZ8Data>(B::File_LoadAll),
    forward<Main::FileSaveAllVAZ8Data>(B::File_SaveAll),
    forward<Main::FileLoadSysexFile>(B::File_LoadSysexFile),
    forward<Main::FileSaveAllDataasSysexfile>(B::File_SaveAllBanksasSysexFile),
    // Staged in the Bank Loader, which the wiring place joins.
    {B::File_LoadFactoryPresets, nullptr, nullptr},
    forward<Main::FileProgramBanks>(B::File_ProgramBanks),
    forward<Main::FilePhantomBanks>(B::File_PhantomProgramBanks),
    {B::File_Quit, hideWindow, windowShown},
    // --- Bank ---
    {B::Bank_Copy, onBankWindow<&P_BANK::Bank_Copy_Action>, bankWindowOffers<&P_BANK::bankRowsSelected>},
    {B::Bank_Paste, onBankWindow<&P_BANK::Bank_Paste_Action>, bankWindowOffers<&P_BANK::bankPasteAvailable>},
    {B::Bank_Rename, onBankWindow<&P_BANK::Bank_Rename_Action>, bankWindowOffers<&P_BANK::bankRowsSelected>},
    {B::Bank_Initialize, onBankWindow<&P_BANK::Bank_Initialize_Action>, bankWindowMade},
    {B::Bank_EditProgramFromBank, onBankWindow<&P_BANK::Bank_EditProgramFromBank_Action>, bankWindowMade},
    {B::Bank_NewBank, onBankWindow<&P_BANK::Bank_NewBank_Action>, bankWindowMade},
    {B::Bank_LoadUserBank, loadUserBank,
     [](WindowMenuBar &) { return P_BANK::exists() && File_Manager::showStaged().installed(); }},
    {B::Bank_SaveUserBank, onBankWindow<&P_BANK::Bank_SaveUserBank_Action>, bankWindowMade},
    forward<Main::EditSearch>(B::Bank_Search),
    // --- Librarian ---
    {B::Librarian_Copy, onBankWindow<&P_BANK::Librarian_Copy_Action>, bankWindowOffers<&P_BANK::libraryRowsSelected>},
    {B::Librarian_Paste, onBankWindow<&P_BANK::Librarian_Paste_Action>, bankWindowOffers<&P_BANK::copyBufferFilled>},
    {B::Librarian_Cut, onBankWindow<&P_BANK::Librarian_Cut_Action>, bankWindowOffers<&P_BANK::libraryRowsSelected>},
    {B::Librarian_Delete, onBankWindow<&P_BANK::Librarian_Delete_Action>,
     bankWindowOffers<&P_BANK::libraryRowsSelected>},
    {B::Librarian_EditProgramFromLib, onBankWindow<&P_BANK::Librarian_EditProgramFromLib_Action>,
     bankWindowOffers<&P_BANK::libraryRowsSelected>},
    {B::Librarian_Rename, onBankWindow<&P_BANK::Librarian_Rename_Action>,
     bankWindowOffers<&P_BANK::libraryRowsSelected>},
    {B::Librarian_New, onBankWindow<&P_BANK::Librarian_New_Action>, bankWindowMade},
    {B::Librarian_ClearCategory, onBankWindow<&P_BANK::Librarian_ClearCategory_Action>, bankWindowMade},
    {B::Librarian_LoadFile, onBankWindow<&P_BANK::Librarian_LoadFile_Action>, bankWindowMade},
    {B::Librarian_Save, onBankWindow<&P_BANK::Librarian_Save_Action>, bankWindowMade},
    {B::Librarian_LoadSingleProgram, onBankWindow<&P_BANK::Librarian_LoadSingleProgram_Action>, bankWindowMade},
    {B::Librarian_LoadFromUserBank, onBankWindow<&P_BANK::Librarian_LoadFromUserBank_Action>, bankWindowMade},
    {B::Librarian_AddTopOffspring, onBankWindow<&P_BANK::Librarian_AddTopOffspring_Action>, bankWindowMade},
    // --- MIDI ---
    forward<Main::meuMIDISet>(B::MIDI_MidiSetup),
    forward<Main::mueMainSet>(B::MIDI_GlobalSettings),
    {B::MIDI_ReceiveUserBank, onBankWindow<&P_BANK::MIDI_ReceiveUserBank_Action>,
     [](WindowMenuBar &) { return P_BANK::exists() && MenuTable::canReceiveBank(VAV_Mode_Module::CUR_BANK()); }},
    {B::MIDI_TransmitUserBank, onBankWindow<&P_BANK::MIDI_TransmitUserBank_Action>,
     [](WindowMenuBar &) { return P_BANK::exists() && MenuTable::canTransmitBank(VAV_Mode_Module::CUR_BANK()); }},
    // --- Sound Generators, Options ---
    forward<Main::OptionsProgramGenetics>(B::Generator_Genetics),
    forward<Main::OptionsMorpher>(B::Generator_Morpher),
    forward<Main::OptionsVPiano>(B::Options_Piano),
    forward<Main::OptionsXYPad>(B::Options_XYPad),
    // --- View ---
    {B::ViewExpanded, showView<0>, viewNotShown<0>},
    {B::ViewNameOnly, showView<1>, viewNotShown<1>},
    {B::ViewNameandCategory, showView<2>, viewNotShown<2>},
    // --- Help ---
    forward<Main::AppleAbout>(B::Help_About),
    forward<Main::HelpHelpOnLine>(B::Help_HelpOnLine),
    forward<Main::HelpEditorHomePage>(B::HelpEditorHomePage),
    {B::Help_OSUpdate, showOsUpdate, nullptr},
};
// clang-format on
static_assert(MenuTable::eachCommandOnce<B, MenuTable::BankCommandCount>(bankLines),
              "a command of the Program Bank Manager's bar without its line, or with two");

// --- the Stack Manager ---

bool stackSplit()
{
    return VAV_Mode_Module::is_SPLIT();
}

bool newStackBank(WindowMenuBar &, qint64)
{
    return BankCommands::newStackBank(stackSplit(), newStackModule::cur_STK_B());
}

bool saveStackBank(WindowMenuBar &, qint64)
{
    const qint64 bank = newStackModule::cur_STK_B();
    return File_Manager::Save_Single_Bank_Stack_As(stackSplit(), bank,
                                                   Declaration_Module::BankStackName(stackSplit(), bank));
}

// A stack-bank file of the current stack mode, handed to the Bank Loader.
bool loadStackBank(WindowMenuBar &, qint64)
{
    NewStackFunModule::Load_Bank_Stack();
    return true;
}

bool stackBankLoadable(WindowMenuBar &)
{
    return (VAV_Mode_Module::is_SPLIT() || VAV_Mode_Module::is_DOUBLE()) &&
           StackHooks::hooks().loadSysexToBanks.installed();
}

bool receiveStackBank(WindowMenuBar &, qint64)
{
    M_REC::instance().ShowREC(BankReceive::StackBank);
    return true;
}

bool transmitStackBank(WindowMenuBar &, qint64)
{
    ZZZZZ::Transmit_Stack_Bank(stackSplit(), newStackModule::cur_STK_B(), true);
    return true;
}

// Commands on the window's lists and clipboard, installed with its wiring.
constexpr Line<St> waitsForStackManager(St id)
{
    return {id, nullptr, nullptr};
}

// clang-format off
constexpr Line<St> stackBankLines[] = {
    // --- File ---
    forward<Main::FileLoadAllVAZ8Data>(St::FileLoadAllVAV808Data),
    forward<Main::FileSaveAllVAZ8Data>(St::FileSaveAllVAV808Data),
    forward<Main::FileLoadSysexFile>(St::FileLoadSysexFile),
    forward<Main::FileSaveAllDataasSysexfile>(St::FileSaveAllBanksasSysexFile),
    // Staged in the Bank Loader, which the wiring place joins.
    {St::Load_Factory_Presets, nullptr, nullptr},
    forward<Main::FileProgramBanks>(St::FileProgramBanks),
    forward<Main::FilePhantomBanks>(St::FilePhantomProgramBanks),
    {St::FileQuit, hideWindow, windowShown},
    // --- Bank ---
    waitsForStackManager(St::Bank_menuCopy),
    waitsForStackManager(St::Bank_menuPaste),
    waitsForStackManager(St::Bank_menuRename),
    waitsForStackManager(St::Bank_menuInitialize),
    waitsForStackManager(St::Bank_menuEditStackFromBank),
    {St::Bank_menuNewBank, newStackBank, nullptr},
    {St::Bank_menuLoadBank, loadStackBank, stackBankLoadable},
    {St::Bank_menuSaveBank, saveStackBank, nullptr},
    forward<Main::EditSearch>(St::Bank_menuBankSearch),
    // --- Librarian ---
    waitsForStackManager(St::Library_menuCopy),
    waitsForStackManager(St::Library_menuPaste),
    waitsForStackManager(St::Library_menuCut),
    waitsForStackManager(St::Library_menuDelete),
    waitsForStackManager(St::Library_menuEditStackFromLib),
    waitsForStackManager(St::Library_menuRename),
    waitsForStackManager(St::Library_menuNew),
    waitsForStackManager(St::Library_menuClearCategory),
    waitsForStackManager(St::Library_menuLibLoad),
    // The stack library's save: install() joins it to the libraries it is handed.
    {St::Library_menuLibSave, nullptr, nullptr},
    waitsForStackManager(St::Library_menuLoadSingleStack),
    waitsForStackManager(St::Library_menuLoadBank),
    // --- MIDI ---
    forward<Main::meuMIDISet>(St::MIDI_menuMidiSetup),
    forward<Main::mueMainSet>(St::MIDI_menuGlobalSettings),
    {St::MIDI_menuReceiveBank, receiveStackBank, [](WindowMenuBar &) { return VAV_Mode_Module::is_STACK(); }},
    {St::MIDI_menuTransmitBank, transmitStackBank, nullptr},
    // --- Options ---
    forward<Main::OptionsVPiano>(St::OptionsPiano),
    forward<Main::OptionsXYPad>(St::OptionsXYPad),
    // --- Help ---
    forward<Main::HelpHelpOnLine>(St::HelpVAZ8Help),
    forward<Main::HelpEditorHomePage>(St::HelpEditorHomePage),
    {St::HelpVAV808OSUpdate, showOsUpdate, nullptr},
};
// clang-format on
static_assert(MenuTable::eachCommandOnce<St, MenuTable::StackBankCommandCount>(stackBankLines),
              "a command of the Stack Manager's bar without its line, or with two");

// --- the Phantom Banks window ---

// A dump or an export needs a whole bank shown (a phantom or a factory one).
bool wholeBankShown(const PhantomClass &p)
{
    for (const auto &program : p.PHAN_P) {
        if (!program || !program->OK())
            return false;
    }
    return true;
}

// The store takes new banks and gives one away only while it is active.
bool storeActive(const PhantomClass &p)
{
    return p.ACTIVE;
}

// Commands on the selected programs need a selection; a paste, something copied.
bool programsSelected(const PhantomClass &p)
{
    return !p.get_Selected().isEmpty();
}

bool activeSelected(const PhantomClass &p)
{
    return p.ACTIVE && programsSelected(p);
}

bool pastable(const PhantomClass &p)
{
    return activeSelected(p) && !PhantomClass::hooks().copyBuffer().isEmpty();
}

bool bankSelected(const PhantomClass &p)
{
    return p.ACTIVE && p.phan_BANK >= 0 && p.phan_BANK <= p.uCount;
}

// One line of the Phantom Banks bar: a command of the store, offered only
// while there is a store and reported handled, or an item of the bar's own.
struct PhantomLine {
    Ph id;
    void (*onStore)(PhantomClass &store, qint64 index);
    bool (*storeOffers)(const PhantomClass &store);
    Line<Ph> own;
};

constexpr PhantomLine storeLine(Ph id, void (*onStore)(PhantomClass &, qint64),
                                bool (*offers)(const PhantomClass &))
{
    return {id, onStore, offers, {id, nullptr, nullptr}};
}

constexpr PhantomLine ownLine(Line<Ph> own)
{
    return {own.id, nullptr, nullptr, own};
}

// clang-format off
constexpr PhantomLine phantomLines[] = {
    // --- File ---
    storeLine(Ph::EditNewCollection, [](PhantomClass &p, qint64) { p.menu_EditNewCollection(); },
              [](const PhantomClass &) { return true; }),
    storeLine(Ph::FileLoadBankCollectionFile, [](PhantomClass &p, qint64) { p.menu_FileLoadBankCollectionFile(); },
              storeActive),
    storeLine(Ph::FileSaveBankCollectionFile, [](PhantomClass &p, qint64) { p.File_Save_Set(); }, storeActive),
    storeLine(Ph::LoadBankFromFromFile, [](PhantomClass &p, qint64) { p.menu_LoadBankFromFromFile(); }, storeActive),
    storeLine(Ph::UserBankBank, [](PhantomClass &p, qint64 i) { p.menu_LoadFromProgramBank(i); }, storeActive),
    storeLine(Ph::LoadFromGeneticsTopOffSpring,
              [](PhantomClass &p, qint64) { p.menu_LoadFromGeneticsTopOffSpring(); }, storeActive),
    storeLine(Ph::ExportBankSyx, [](PhantomClass &p, qint64 i) { p.menu_ExportBank(i); }, wholeBankShown),
    ownLine({Ph::FileClose, hideWindow, windowShown}),
    // --- Edit ---
    storeLine(Ph::EditCopyX, [](PhantomClass &p, qint64) { p.EXE_CopyFromPhantom(); }, programsSelected),
    storeLine(Ph::EditPaste, [](PhantomClass &p, qint64) { p.menu_EditPaste(); }, pastable),
    storeLine(Ph::EditAddCurrentProgram, [](PhantomClass &p, qint64) { p.menu_EditAddCurrentProgram(); },
              storeActive),
    storeLine(Ph::EditInitialize, [](PhantomClass &p, qint64) { p.EXE_InitializePhantom(); }, activeSelected),
    ownLine({Ph::EditWriteProgram, [](WindowMenuBar &, qint64) { ZUR_MIDI_Module::req_DUMP_toWRITE(); return true; },
             nullptr}),
    storeLine(Ph::EditClearBank, [](PhantomClass &p, qint64) { p.menu_EditClearBank(); }, bankSelected),
    storeLine(Ph::EditAddIntializedbank, [](PhantomClass &p, qint64) { p.menu_EditAddIntializedbank(); },
              storeActive),
    // --- MIDI ---
    storeLine(Ph::DumptoUserBank, [](PhantomClass &p, qint64 i) { p.menu_MIDIDumpBanktoBank(i); }, wholeBankShown),
};
// clang-format on
static_assert(MenuTable::eachCommandOnce<Ph, MenuTable::PhantomCommandCount>(phantomLines),
              "a command of the Phantom Banks bar without its line, or with two");

// phantoms: where start-up keeps the store, read when a command runs or is
// offered; it outlives the handlers.
void installPhantomLines(WindowMenuBar &bar, const std::shared_ptr<PhantomClass> &phantoms)
{
    for (const PhantomLine &line : phantomLines) {
        if (!line.onStore) {
            const Line<Ph> own[] = {line.own};
            installLines(bar, own);
            continue;
        }
        bar.setHandler(
            line.id,
            [&phantoms, run = line.onStore](qint64 index) {
                if (phantoms)
                    run(*phantoms, index);
                return true;
            },
            [&phantoms, offers = line.storeOffers] { return phantoms && offers(*phantoms); });
    }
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

void install(Libraries &libraries, const std::shared_ptr<PhantomClass> &phantoms)
{
    installLines(MenuBank(), bankLines);
    installLines(MenuStkBank(), stackBankLines);
    MenuStkBank().setHandler(
        St::Library_menuLibSave,
        [&libraries](qint64) { return libraries.SLIB->file_Save_Library_As(QString()); },
        [&libraries] { return bool(libraries.SLIB); });
    installPhantomLines(Menu_Phantom(), phantoms);
    // The store's change-name command (the window's rename) opens the dialog
    // on the selected work program.
    PhantomClass::renameProgram() = [](PhantomClass &store, qint64 program) {
        renwin::instance().Set_RenamePhan(store, program);
    };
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

void dropBars()
{
    bank_.reset();
    stackBank_.reset();
    phantom_.reset();
}

} // namespace WindowMenus
