#pragma once

#include <QVector>

#include "base/MenuRows.h"

namespace MenuTable
{

// The Program Bank Manager's commands, one to each command row of its bar
// and named as that row.
enum class BankCommand : int {
    None,
    File_LoadAll,
    File_SaveAll,
    File_LoadSysexFile,
    File_SaveAllBanksasSysexFile,
    File_LoadFactoryPresets,
    File_ProgramBanks,
    File_PhantomProgramBanks,
    File_Quit,
    Bank_Copy,
    Bank_Paste,
    Bank_Rename,
    Bank_Initialize,
    Bank_EditProgramFromBank,
    Bank_NewBank,
    Bank_LoadUserBank,
    Bank_SaveUserBank,
    Bank_Search,
    Librarian_Copy,
    Librarian_Paste,
    Librarian_Cut,
    Librarian_Delete,
    Librarian_EditProgramFromLib,
    Librarian_Rename,
    Librarian_New,
    Librarian_ClearCategory,
    Librarian_LoadFile,
    Librarian_Save,
    Librarian_LoadSingleProgram,
    Librarian_LoadFromUserBank,
    Librarian_AddTopOffspring,
    MIDI_MidiSetup,
    MIDI_GlobalSettings,
    MIDI_ReceiveUserBank,
    MIDI_TransmitUserBank,
    Generator_Genetics,
    Generator_Morpher,
    Options_Piano,
    Options_XYPad,
    ViewExpanded,
    ViewNameOnly,
    ViewNameandCategory,
    Help_About,
    Help_HelpOnLine,
    HelpEditorHomePage,
    Help_OSUpdate,
};
// The number of ids, None included.
constexpr int BankCommandCount = int(BankCommand::Help_OSUpdate) + 1;

// The Stack Manager's commands, one to each command row of its bar and
// named as that row.
enum class StackBankCommand : int {
    None,
    FileLoadAllVAV808Data,
    FileSaveAllVAV808Data,
    FileLoadSysexFile,
    FileSaveAllBanksasSysexFile,
    Load_Factory_Presets,
    FileProgramBanks,
    FilePhantomProgramBanks,
    FileQuit,
    Bank_menuCopy,
    Bank_menuPaste,
    Bank_menuRename,
    Bank_menuInitialize,
    Bank_menuEditStackFromBank,
    Bank_menuNewBank,
    Bank_menuLoadBank,
    Bank_menuSaveBank,
    Bank_menuBankSearch,
    Library_menuCopy,
    Library_menuPaste,
    Library_menuCut,
    Library_menuDelete,
    Library_menuEditStackFromLib,
    Library_menuRename,
    Library_menuNew,
    Library_menuClearCategory,
    Library_menuLibLoad,
    Library_menuLibSave,
    Library_menuLoadSingleStack,
    Library_menuLoadBank,
    MIDI_menuMidiSetup,
    MIDI_menuGlobalSettings,
    MIDI_menuReceiveBank,
    MIDI_menuTransmitBank,
    OptionsPiano,
    OptionsXYPad,
    HelpVAZ8Help,
    HelpEditorHomePage,
    HelpVAV808OSUpdate,
};
// The number of ids, None included.
constexpr int StackBankCommandCount = int(StackBankCommand::HelpVAV808OSUpdate) + 1;

// The Program Bank Manager's bar: the current program bank beside the
// program library, its files, MIDI, tools, view and help.
const QVector<Item> &bankRows();
// The row that carries a command of that bar.
const Item &bankRow(BankCommand command);
// The Stack Manager's bar: the current stack bank beside the stack library.
const QVector<Item> &stackBankRows();
const Item &stackBankRow(StackBankCommand command);

} // namespace MenuTable
