// The commands of the main window's menu bar, one line each: the item's id,
// what it does and when it is offered. Each is one call into the subsystem
// that owns the work; only Copy, Paste and Rename choose their object, by the
// edit mode and by whether the bank browser is shown. A command whose window
// is built after the main window has no work here: its item stays disabled
// until the wiring place installs it through EditX::setHandler.
#include "editor/ui/EditX.h"

#include "base/Dialogs.h"
#include "editor/MenuTable.h"
#include "editor/ui/EditViewModule.h"
#include "editor/ui/IntroCon.h"
#include "editor/ui/ModPop.h"
#include "files/File_Manager.h"
#include "library/Libraries.h"
#include "library/Library_Class.h"
#include "library/Library_StackClass.h"
#include "library/QSnapShots.h"
#include "library/ui/renwin.h"
#include "midi/MIDI_Module.h"
#include "model/Group_Voice_Module.h"
#include "model/ModuleNew.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"
#include "setup/ui/Glob_Con.h"
#include "setup/ui/PrefWin.h"
#include "stacks/NewStackFunModule.h"
#include "stacks/StackHooks.h"
#include "sysex/BankReceive.h"
#include "sysex/SysexClass.h"
#include "sysex/SysexSession.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "sysex/ZZZZZ.h"
#include "sysex/ui/M_REC.h"

namespace
{
using Id = MenuTable::Command;
using ModuleNew::Access::Code;

qint64 currentSlot()
{
    return ProgramSession::current().Cur_SPr[size_t(VAV_Mode_Module::CUR_LAYER() != 0)];
}

bool currentBankReceivable()
{
    return MenuTable::canReceiveBank(VAV_Mode_Module::CUR_BANK());
}

bool currentBankTransmittable()
{
    return MenuTable::canTransmitBank(VAV_Mode_Module::CUR_BANK());
}

bool receive(qint64 type)
{
    M_REC::instance().ShowREC(type);
    return true;
}

// The command layer's two entries: a command is offered once that layer is
// wired and the command's window exists.
bool offered(const char *name)
{
    return ModuleNew::hooks().editorsListMenu.installed() && ModPop::canRun(QLatin1String(name));
}

bool offered(Code code)
{
    return ModuleNew::hooks().accessPRO.installed() && ModPop::canRun(code);
}

// Passes a command on to the command layer; the menu item counts it as not
// handled, as the layer does its own work.
bool listMenu(const char *name)
{
    ModuleNew::hooks().editorsListMenu(name);
    return false;
}

// The copy buffers live in the libraries, made at start-up.
bool librariesMade(EditX &w)
{
    return w.libraries() && w.libraries()->PLIB && w.libraries()->SLIB;
}

// The main views are offered once their panels are built, and not while a
// whole stack is edited, which they do not show.
bool viewOffered(qint64 view)
{
    return EditViewModule::viewOffered(view);
}

bool hasLayout(EditX &w)
{
    return w.services.changeViewMode.installed();
}

bool hasScroll(EditX &w)
{
    return w.services.setEditLeft.installed();
}

bool stackEdited(EditX &)
{
    return VAV_Mode_Module::is_STACK();
}

bool zoom(EditX &w, float scale)
{
    w.services.changeViewMode(PanelLayout::current().is_HOR, scale);
    return true;
}

bool page(EditX &w, qint64 number)
{
    w.ShiftLeft(number);
    return true;
}

// A program bank to a file, named after the bank. The current bank is passed
// on as it stands; the file layer refuses a bank it cannot save.
bool saveBank(qint64 bank)
{
    File_Manager::Save_Single_Bank_Program_As(bank, Declaration_Module::VAV_Bank_Name(bank));
    return true;
}

// A program bank file's messages are staged in the banks they name, which
// the Bank Loader shows.
bool loadBank(qint64 bank)
{
    SysexSession::current().SysexC = std::make_shared<SysexClass>();
    File_Manager::File_Load_Program_Bank_As(bank);
    return true;
}

// Copy and Paste take the whole stack while a stack itself is edited, a
// program otherwise; a paste from an empty copy buffer says so.
bool pasteProgram(EditX &w)
{
    if (VAV_Mode_Module::is_STACK()) {
        Library_StackClass &lib = *w.libraries()->SLIB;
        if (lib.COPY_COUNT < 1)
            Dialogs::message(QStringLiteral("Nothing to paste!"));
        else
            lib.copy_PasteToEdit();
        return true;
    }
    Library_Class &lib = *w.libraries()->PLIB;
    if (lib.COPY_COUNT < 1)
        Dialogs::message(QStringLiteral("Nothing to paste!"));
    else if (EditViewModule::bankBrowserShown())
        lib.copy_PasteToBank(VAV_Mode_Module::CUR_BANK(), currentSlot());
    else
        lib.copy_PasteToEdit();
    return true;
}

bool copyProgram(EditX &w)
{
    if (VAV_Mode_Module::is_STACK()) {
        w.libraries()->SLIB->copy_Add_EditStack();
        return true;
    }
    Library_Class &lib = *w.libraries()->PLIB;
    lib.COPY_COUNT = 0;
    if (EditViewModule::bankBrowserShown()) {
        if (const auto program =
                ProgramSession::current().programAt(VAV_Mode_Module::CUR_BANK(), currentSlot()))
            lib.copy_Add_OneProgram(*program, true);
    } else {
        lib.copy_Add_EditProgram();
    }
    return true;
}

bool renameProgram()
{
    if (VAV_Mode_Module::is_STACK()) {
        if (const auto &stack = ProgramSession::current().stackEdit(newStackModule::getSM()))
            renwin::instance().Set_RenameSTK(*stack, 0, 0, QStringLiteral("STKED"));
    } else if (const auto &program =
                   ProgramSession::current().programEdit(VAV_Mode_Module::CUR_LAYER() != 0)) {
        renwin::instance().Set_Rename(*program, 0, 0, QStringLiteral("ED"));
    }
    return true;
}

// The global settings are a main view of the window.
bool globalSettings(EditX &w)
{
    if (ModuleNew::hooks().editorsListMenu.installed())
        listMenu("Global");
    else if (!w.services.organizeEdit(EditViewModule::GlobalView)) {
        Glob_Con::instance().show();
        Glob_Con::instance().raise();
    }
    return false;
}

// A single stack from a file in a stack mode, else a single program into the
// edit buffer of the layer in use.
bool loadSingleProgram()
{
    if (VAV_Mode_Module::is_STACK())
        NewStackFunModule::Load_Stack_As(QString(), 0, 0, true);
    else
        File_Manager::Load_RAM_Program_As();
    return false;
}

struct Command {
    Id id;
    // What the item does, with its Index in a group (-1 outside); true when
    // the command counts as handled. None: the command waits for its window.
    bool (*run)(EditX &, qint64 index);
    // Whether it can run now; none: whenever it has work.
    bool (*available)(EditX &);
};

// clang-format off
constexpr Command commands[] = {
    // --- File ---
    {Id::FileLoadAllVAZ8Data, [](EditX &, qint64) { File_Manager::App_Load_ALL_UserData(); return true; }, nullptr},
    {Id::FileSaveAllVAZ8Data, [](EditX &, qint64) { return File_Manager::App_Save_ALL_UserData(); }, nullptr},
    {Id::FileLoadSysexFile, [](EditX &, qint64) { File_Manager::Load_Sysex_File(); return true; }, nullptr},
    {Id::FileSaveAllDataasSysexfile, [](EditX &, qint64) { return File_Manager::Save_All_Banks_As_Sysex(); },
     nullptr},
    {Id::ProgramLoadSingleProgram, [](EditX &, qint64) { return loadSingleProgram(); }, nullptr},
    // The instrument's own edit buffer (the stack's while a stack or a plus
    // layer is edited) is saved to a file when it arrives; the time-out drops
    // the request when it does not, so a later dump opens no dialog.
    {Id::ProgramSaveSingleProgram, [](EditX &, qint64) { ZUR_MIDI_Module::req_DUMP_toSAVE(); return false; },
     nullptr},
    {Id::LoadProgramBankTo, [](EditX &, qint64 bank) { return loadBank(bank); }, nullptr},
    {Id::LoadProgramBankToCurrentBank, [](EditX &, qint64) { return loadBank(VAV_Mode_Module::CUR_BANK()); }, nullptr},
    {Id::SaveProgramBankFrom, [](EditX &, qint64 bank) { return saveBank(bank); }, nullptr},
    {Id::SaveProgramBankCurrentBank, [](EditX &, qint64) { return saveBank(VAV_Mode_Module::CUR_BANK()); }, nullptr},
    // A loaded stack bank goes to the Bank Loader: offered in a stack mode
    // once that window is there.
    {Id::FileLoadStackBank, [](EditX &, qint64) { NewStackFunModule::Load_Bank_Stack(); return true; },
     [](EditX &) {
         return (VAV_Mode_Module::is_SPLIT() || VAV_Mode_Module::is_DOUBLE()) &&
                StackHooks::hooks().loadSysexToBanks.installed();
     }},
    // Saving a stack bank needs the whole stack selected.
    {Id::FileSaveStackBank,
     [](EditX &, qint64) { NewStackFunModule::Save_Stack_Bank_As(newStackModule::cur_STK_B()); return true; },
     stackEdited},
    {Id::FileProgramBanks, [](EditX &w, qint64) { w.services.organizeEdit(EditViewModule::BankView); return false; },
     [](EditX &w) { return w.services.organizeEdit.installed() && viewOffered(EditViewModule::BankView); }},
    {Id::FileVAZ8BankManagerLibrarian, [](EditX &, qint64) { ModuleNew::hooks().accessPRO(Code::Librarian); return true; },
     [](EditX &) { return offered(Code::Librarian); }},
    {Id::FilePhantomBanks, [](EditX &, qint64) { ModuleNew::hooks().accessPRO(Code::PhantomBanks); return true; },
     [](EditX &) { return offered(Code::PhantomBanks); }},
    {Id::FileProgramBankNames, nullptr, nullptr},
    {Id::FilePreferences, [](EditX &, qint64) { PrefWin::instance().show(); PrefWin::instance().raise(); return true; },
     nullptr},
    {Id::FileQuit, [](EditX &w, qint64) { w.close(); return false; }, nullptr},
    // --- Edit ---
    {Id::EditPasteProgram, [](EditX &w, qint64) { return pasteProgram(w); }, librariesMade},
    {Id::EditCopyProgram, [](EditX &w, qint64) { return copyProgram(w); }, librariesMade},
    {Id::EditWriteProgram, [](EditX &, qint64) { ZUR_MIDI_Module::req_DUMP_toWRITE(); return true; }, nullptr},
    // A stored program is renamed through the command layer's list menu.
    {Id::EditRenameProgram, [](EditX &, qint64) { return renameProgram(); },
     [](EditX &) { return VAV_Mode_Module::is_STACK() || !EditViewModule::bankBrowserShown(); }},
    {Id::EditInitializeProgram, nullptr, nullptr},
    {Id::EditSearch, nullptr, nullptr},
    // --- MIDI ---
    {Id::meuMIDISet, [](EditX &, qint64) { MIDI_Module::Show_MIDI_Setup(); return false; }, nullptr},
    {Id::mueMainSet, [](EditX &w, qint64) { return globalSettings(w); }, nullptr},
    {Id::MIDIReceiveCurrentProgram, [](EditX &, qint64) { return listMenu("Receive"); },
     [](EditX &) { return offered("Receive"); }},
    {Id::MIDITransmitCurrentProgram, [](EditX &, qint64) { return listMenu("Send"); },
     [](EditX &) { return offered("Send"); }},
    {Id::ReceiveBankProgramBank, [](EditX &, qint64 bank) { return receive(bank); }, nullptr},
    {Id::ReceiveBankReceiveCurrentBank,
     [](EditX &, qint64) { if (currentBankReceivable()) receive(VAV_Mode_Module::CUR_BANK()); return false; },
     [](EditX &) { return currentBankReceivable(); }},
    {Id::ReceiveBankProgramUserBanks, [](EditX &, qint64) { return receive(BankReceive::UserBanks); }, nullptr},
    {Id::ReceiveBankProgramFactoryBanks, [](EditX &, qint64) { return receive(BankReceive::FactoryBanks); },
     nullptr},
    {Id::TransmitBankAllVAZ8Banks, [](EditX &, qint64) { ZZZZZ::Transmit_All_Program_Banks(true); return true; },
     nullptr},
    {Id::TransmitBankProgramBank,
     [](EditX &, qint64 bank) { ZZZZZ::Transmit_Program_Bank(bank, bank, true); return true; }, nullptr},
    {Id::TransmitBankTransmitCurrentBank,
     [](EditX &, qint64) {
         if (currentBankTransmittable())
             ZZZZZ::Transmit_Program_Bank(VAV_Mode_Module::CUR_BANK(), VAV_Mode_Module::CUR_BANK(), true);
         return false;
     },
     [](EditX &) { return currentBankTransmittable(); }},
    {Id::MIDIReceiveBankStackBank,
     [](EditX &, qint64) { if (VAV_Mode_Module::is_STACK()) receive(BankReceive::StackBank); return true; },
     nullptr},
    {Id::MIDITransmitBankStackBank,
     [](EditX &, qint64) {
         ZZZZZ::Transmit_Stack_Bank(VAV_Mode_Module::is_SPLIT(), newStackModule::cur_STK_B(), true);
         return true;
     },
     nullptr},
    // --- Mode ---
    {Id::ModeNORMAL, [](EditX &, qint64) { VAV_Mode_Module::Change_Mode_NORMAL(); return true; }, nullptr},
    {Id::ModeSPLIT, [](EditX &, qint64) { VAV_Mode_Module::Change_Mode_SPLIT(); return true; }, nullptr},
    {Id::ModeDOUBLE, [](EditX &, qint64) { VAV_Mode_Module::Change_Mode_DOUBLE(); return true; }, nullptr},
    {Id::ModeLOWER, [](EditX &, qint64) { VAV_Mode_Module::Change_Mode_LOWER(); return true; }, nullptr},
    {Id::ModeUPPER, [](EditX &, qint64) { VAV_Mode_Module::Change_Mode_UPPER(); return true; }, nullptr},
    // --- Parameters ---
    {Id::Parameters0, [](EditX &w, qint64) { return page(w, 0); }, hasScroll},
    {Id::Parameters1, [](EditX &w, qint64) { return page(w, 1); }, hasScroll},
    {Id::Parameters2, [](EditX &w, qint64) { return page(w, 2); }, hasScroll},
    {Id::Parameters3, [](EditX &w, qint64) { return page(w, 3); }, hasScroll},
    // --- Snap Shots ---
    {Id::SnapShotAddSnapshot,
     [](EditX &w, qint64) {
         if (w.libraries())
             QSnapShots::TakeSnapShot(*w.libraries());
         return false;
     },
     [](EditX &w) { return w.libraries() && ProgramSession::current().STACK_SD == 0; }},
    // Snapshots are of single programs: none while a whole stack is edited.
    {Id::SnapShotViewSnapShots, [](EditX &, qint64) { EditViewModule::show_Snap(); return false; },
     [](EditX &) { return EditViewModule::hooks().showSnap.installed() && !VAV_Mode_Module::is_STACK(); }},
    // --- Sound Generators ---
    {Id::OptionsProgramGenetics, [](EditX &, qint64) { ModuleNew::hooks().accessPRO(Code::Genetics); return false; },
     [](EditX &) { return offered(Code::Genetics) && viewOffered(EditViewModule::GeneratorView); }},
    {Id::OptionsMorpher, [](EditX &, qint64) { ModuleNew::hooks().accessPRO(Code::Morpher); return false; },
     [](EditX &) { return offered(Code::Morpher) && viewOffered(EditViewModule::MorpherView); }},
    {Id::SoundGeneratorsPatchMaker, [](EditX &w, qint64) { w.services.showPatchMaker(); return false; },
     [](EditX &w) { return w.services.showPatchMaker.installed(); }},
    {Id::TemplatesFilter, [](EditX &w, qint64) { w.services.showFilterTemplates(); return false; },
     [](EditX &w) { return w.services.showFilterTemplates.installed(); }},
    // --- Options ---
    {Id::OptionsVPiano, [](EditX &, qint64) { return listMenu("Piano"); }, [](EditX &) { return offered("Piano"); }},
    {Id::OptionsXYPad, [](EditX &, qint64) { return listMenu("Pad"); }, [](EditX &) { return offered("Pad"); }},
    // --- View ---
    {Id::ViewHorizontal,
     [](EditX &w, qint64) { w.services.changeViewMode(true, PanelLayout::current().ScaleED); return true; }, hasLayout},
    {Id::ViewVertical,
     [](EditX &w, qint64) { w.services.changeViewMode(false, PanelLayout::current().ScaleED); return true; }, hasLayout},
    {Id::Scalex1, [](EditX &w, qint64) { return zoom(w, 0.5f); }, hasLayout},
    {Id::Scalex15, [](EditX &w, qint64) { return zoom(w, 0.75f); }, hasLayout},
    {Id::Scalex20, [](EditX &w, qint64) { return zoom(w, 1.0f); }, hasLayout},
    {Id::DisplayFullScreen, [](EditX &w, qint64) { w.toggleFullScreen(); return true; }, nullptr},
    // --- Help ---
    {Id::AppleAbout,
     [](EditX &w, qint64) {
         w.IntroPanel->ShowAbout(w.centralWidget()->width(), w.centralWidget()->height());
         return true;
     },
     nullptr},
    {Id::HelpHelpOnLine, nullptr, nullptr},
    {Id::HelpEditorHomePage, nullptr, nullptr},
};
// clang-format on

// Each id of the bar has exactly one line here, so a new item cannot go
// without its command (waiting or not).
static_assert(MenuTable::eachCommandOnce<Id, MenuTable::CommandCount>(commands),
              "a command of the main window's bar without its line, or with two");
} // namespace

void EditX::installCommands()
{
    for (const Command &c : commands) {
        if (!c.run)
            continue;
        Handler &handler = handlers_[size_t(c.id)];
        handler.run = [this, run = c.run](qint64 index) { return run(*this, index); };
        if (c.available)
            handler.available = [this, available = c.available] { return available(*this); };
    }
}
