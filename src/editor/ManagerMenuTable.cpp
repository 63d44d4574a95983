// The menu bars of the Stack Manager and the Phantom Banks window, as rows
// for the one builder of every bar. The six members of a bank group read
// "Bank " and the bank's name from the start.
#include "editor/MenuTable.h"

namespace MenuTable
{

namespace
{
constexpr Role T = Role::Title;
constexpr Role S = Role::Submenu;
constexpr Role X = Role::Separator;
constexpr Role C = Role::Command;
constexpr Kind P = Kind::Plain;
constexpr Group N = Group::None;
} // namespace

// The Stack Manager: the current stack bank beside the stack library.
const QVector<Item> &stackBankRows()
{
    // clang-format off
    static const QVector<Item> rows = {
    {"UntitledMenu8", nullptr, T, "File", "", P, N, true},
    {"FileLoadAllVAV808Data", "UntitledMenu8", C, "Load All VA-Z8 Data", "Cmd+O", P, N, true},
    {"FileSaveAllVAV808Data", "UntitledMenu8", C, "Save All VA-Z8 Data", "Cmd+S", P, N, true},
    {"UntitledSeparator", "UntitledMenu8", X, "-", "", P, N, true},
    {"FileLoadSysexFile", "UntitledMenu8", C, "Load Sysex File", "", P, N, true},
    {"FileSaveAllBanksasSysexFile", "UntitledMenu8", C, "Save All Banks as Sysex File", "", P, N, true},
    {"UntitledSeparator3", "UntitledMenu8", X, "-", "", P, N, true},
    {"Load_Factory_Presets", "UntitledMenu8", C, "Load Factory Presets (1st Release)", "", P, N, true},
    {"UntitledSeparator0", "UntitledMenu8", X, "-", "", P, N, true},
    {"FileProgramBanks", "UntitledMenu8", C, "Program Banks", "Cmd+B", P, N, true},
    {"FilePhantomProgramBanks", "UntitledMenu8", C, "Phantom Program Banks", "Cmd+Shift+L", P, N, true},
    {"UntitledSeparator1", "UntitledMenu8", X, "-", "", P, N, true},
    {"FileQuit", "UntitledMenu8", C, "Quit", "", P, N, true},
    {"FileMenu", nullptr, T, "&Bank", "", P, N, true},
    {"Bank_menuCopy", "FileMenu", C, "Copy", "Cmd+C", P, N, true},
    {"Bank_menuPaste", "FileMenu", C, "Paste", "Cmd+V", P, N, true},
    {"Bank_menuRename", "FileMenu", C, "Rename", "Cmd+N", P, N, true},
    {"Bank_menuInitialize", "FileMenu", C, "Initialize", "Cmd+I", P, N, true},
    {"Bank_menuEditStackFromBank", "FileMenu", C, "Edit Stack From Bank", "Cmd+E", P, N, true},
    {"UntitledMenu6", "FileMenu", X, "-", "", P, N, true},
    {"Bank_menuNewBank", "FileMenu", C, "New Bank", "", P, N, true},
    {"UntitledMenu5", "FileMenu", X, "-", "", P, N, true},
    {"Bank_menuLoadBank", "FileMenu", C, "Load Stack Bank Data", "Cmd+Shift+O", P, N, true},
    {"Bank_menuSaveBank", "FileMenu", C, "Save User Bank Data As", "Cmd+Shift+S", P, N, true},
    {"UntitledSeparator4", "FileMenu", X, "-", "", P, N, true},
    {"Bank_menuBankSearch", "FileMenu", C, "Search", "Cmd+F", P, N, true},
    {"LibrarianMenu", nullptr, T, "Librarian", "", P, N, true},
    {"Library_menuCopy", "LibrarianMenu", C, "Copy", "Cmd+Shift+Option+C", P, N, true},
    {"Library_menuPaste", "LibrarianMenu", C, "Paste", "Cmd+Shift+Option+V", P, N, true},
    {"Library_menuCut", "LibrarianMenu", C, "Cut", "Cmd+Shift+Option+X", P, N, true},
    {"Library_menuDelete", "LibrarianMenu", C, "Delete", "Cmd+Shift+Option+D", P, N, true},
    {"Library_menuEditStackFromLib", "LibrarianMenu", C, "Edit Stack From Lib", "Cmd+Shift+Option+E", P, N, true},
    {"Library_menuRename", "LibrarianMenu", C, "Rename Stack", "Cmd+Shift+Option+N", P, N, true},
    {"UntitledMenu3", "LibrarianMenu", X, "-", "", P, N, true},
    {"Library_menuNew", "LibrarianMenu", C, "New Library", "", P, N, true},
    {"UntitledMenu2", "LibrarianMenu", X, "-", "", P, N, true},
    {"Library_menuClearCategory", "LibrarianMenu", C, "Clear Category", "", P, N, true},
    {"UntitledMenu1", "LibrarianMenu", X, "-", "", P, N, true},
    {"Library_menuLibLoad", "LibrarianMenu", C, "Load VA-Z8 File", "", P, N, true},
    {"Library_menuLibSave", "LibrarianMenu", C, "Save VA-Z8 File As", "", P, N, true},
    {"Library_menuLoadSingleStack", "LibrarianMenu", C, "Load Single Stack Program", "", P, N, true},
    {"UntitledMenu0", "LibrarianMenu", X, "-", "", P, N, true},
    {"Library_menuLoadBank", "LibrarianMenu", C, "Load From Stack Bank Data", "", P, N, true},
    {"MIDIMenu", nullptr, T, "MIDI", "", P, N, true},
    {"MIDI_menuMidiSetup", "MIDIMenu", C, "MIDI Setup", "Cmd+M", P, N, true},
    {"MIDI_menuGlobalSettings", "MIDIMenu", C, "Global Settings", "Cmd+G", P, N, true},
    {"UntitledSeparator2", "MIDIMenu", X, "-", "", P, N, true},
    {"MIDI_menuReceiveBank", "MIDIMenu", C, "Receive Stack Bank", "Cmd+R", P, N, true},
    {"MIDI_menuTransmitBank", "MIDIMenu", C, "Transmit User Bank", "Cmd+T", P, N, true},
    {"Options", nullptr, T, "Options", "", P, N, true},
    {"OptionsPiano", "Options", C, "V-Piano", "Cmd+P", P, N, true},
    {"OptionsXYPad", "Options", C, "X-Y Pad", "Cmd+Shift+P", P, N, true},
    {"HelpMenu", nullptr, T, "Help", "", P, N, true},
    {"HelpVAZ8Help", "HelpMenu", C, "User Guide", "", P, N, true},
    {"HelpEditorHomePage", "HelpMenu", C, "Editor Home Page", "", P, N, true},
    {"UntitledSeparator5", "HelpMenu", X, "-", "", P, N, true},
    {"HelpVAV808OSUpdate", "HelpMenu", C, "Updater", "", P, N, true},
    };
    // clang-format on
    return rows;
}

// The Phantom Banks window.
const QVector<Item> &phantomRows()
{
    // clang-format off
    static const QVector<Item> rows = {
    {"FileMenu", nullptr, T, "&File", "", P, N, true},
    {"EditNewCollection", "FileMenu", C, "New Collection", "", P, N, true},
    {"FileLoadBankCollectionFile", "FileMenu", C, "Load Bank Collection File", "Cmd+L", P, N, true},
    {"FileSaveBankCollectionFile", "FileMenu", C, "Save Bank Collection File As", "Cmd+S", P, N, true},
    {"sepMenu0", "FileMenu", X, "-", "", P, N, true},
    {"FileLoadBankFrom", "FileMenu", S, "Load Banks From", "", P, N, true},
    {"LoadBankFromFromFile", "FileLoadBankFrom", C, "From File...", "", P, N, true},
    {"UntitledSeparator0", "FileLoadBankFrom", X, "-", "", P, N, true},
    {"UserBankBank", "FileLoadBankFrom", C, "Bank ", "", P, Group::BankName, true},
    {"UntitledMenu1", "FileLoadBankFrom", X, "-", "", P, N, true},
    {"LoadFromGeneticsTopOffSpring", "FileLoadBankFrom", C, "Genetics Top OffSpring", "Cmd+G", P, N, true},
    {"UntitledMenu7", "FileLoadBankFrom", C, "", "", P, N, true},
    {"FileExportBankasSysExFile", "FileMenu", S, "Export Bank as SysEx File ", "", P, N, true},
    {"ExportBankSyx", "FileExportBankasSysExFile", C, "Bank ", "", P, Group::BankName, true},
    {"UntitledSeparator", "FileMenu", X, "-", "", P, N, true},
    {"FileClose", "FileMenu", C, "Close", "Cmd+W", P, N, true},
    {"EditMenu", nullptr, T, "&Edit", "", P, N, true},
    {"EditCopyX", "EditMenu", C, "Copy Program", "Cmd+C", P, N, true},
    {"EditPaste", "EditMenu", C, "Paste Program", "Cmd+V", P, N, true},
    {"EditAddCurrentProgram", "EditMenu", C, "Add Current Program", "Cmd+A", P, N, true},
    {"EditInitialize", "EditMenu", C, "Initialize", "Cmd+I", P, N, true},
    {"UntitledSeparator1", "EditMenu", X, "-", "", P, N, true},
    // Cmd+W closes this window, as "Close" says; Write Program has no key here.
    {"EditWriteProgram", "EditMenu", C, "Write Program", "", P, N, true},
    {"sepMenu1", "EditMenu", X, "-", "", P, N, true},
    {"EditClearBank", "EditMenu", C, "Remove Bank", "", P, N, true},
    {"EditAddIntializedbank", "EditMenu", C, "Add Initialized bank", "", P, N, true},
    {"MIDIMenu", nullptr, T, "MIDI", "", P, N, true},
    {"MIDIDumptoUser", "MIDIMenu", S, "Dump to Bank", "", P, N, true},
    {"DumptoUserBank", "MIDIDumptoUser", C, "Bank ", "", P, Group::BankName, true},
    };
    // clang-format on
    return rows;
}

} // namespace MenuTable
