/*
 * Holds the menu bars of the Program Bank Manager and the Stack Manager as two constant tables and
 * hands them out in two ways: whole, as a QVector in table order, or one row at a time, looked up
 * by command id. A row names its menu by the internal name in its second field, so a title row and
 * the rows under it belong together. The static_assert after each table ties it to its enum at
 * compile time, and the lookups rely on that. A new command therefore needs both an enumerator and
 * a row, or the build stops.
 */
#include "banks/MenuBankRows.h"

#include <iterator>

namespace MenuTable
{

namespace
{
// A title row has nullptr as its parent and opens a menu; the rows below it repeat its name in
// their second field. That name is not the caption: "FileMenu" is the menu captioned "&Bank",
// while the File menu is named "UntitledMenu8". Renaming a title means changing the second field
// of its rows too.
constexpr Role T = Role::Title;
// Separator rows have the caption "-", an empty shortcut and no command id. They still have names
// of their own, such as "UntitledSeparator3", and a parent like the command rows.
constexpr Role X = Role::Separator;
// A command row ends with its id from the enum of its own bar. The one exception is
// "MIDIReceivePlus", which is Kind::Inert and ends without an id, so no lookup by command leads to
// it.
constexpr Role C = Role::Command;
// The kind of every row but two: "MIDIReceivePlus" is Kind::Inert and "Help_About" is
// Kind::AppMenu, both in the Program Bank Manager's table.
constexpr Kind P = Kind::Plain;
// Every row of both tables uses this value, the three view rows "ViewExpanded", "ViewNameOnly" and
// "ViewNameandCategory" included.
constexpr Group N = Group::None;
using K = BankCommand;
using St = StackBankCommand;

// clang-format off
constexpr Item bankRowList[] = {
    {"UntitledMenu8", nullptr, T, "&File", "", P, N, true},
    {"File_LoadAll", "UntitledMenu8", C, "Load All VA-Z8 Data", "Cmd+O", P, N, true, K::File_LoadAll},
    {"File_SaveAll", "UntitledMenu8", C, "Save All VA-Z8 Data", "Cmd+S", P, N, true, K::File_SaveAll},
    {"UntitledSeparator", "UntitledMenu8", X, "-", "", P, N, true},
    {"File_LoadSysexFile", "UntitledMenu8", C, "Load Sysex File", "", P, N, true, K::File_LoadSysexFile},
    {"File_SaveAllBanksasSysexFile", "UntitledMenu8", C, "Save All Banks as Sysex File", "", P, N, true, K::File_SaveAllBanksasSysexFile},
    {"UntitledSeparator3", "UntitledMenu8", X, "-", "", P, N, true},
    {"File_LoadFactoryPresets", "UntitledMenu8", C, "Load Factory Presets (1st Release)", "", P, N, true, K::File_LoadFactoryPresets},
    {"UntitledSeparator0", "UntitledMenu8", X, "-", "", P, N, true},
    {"File_ProgramBanks", "UntitledMenu8", C, "Program Banks", "Cmd+B", P, N, true, K::File_ProgramBanks},
    {"File_PhantomProgramBanks", "UntitledMenu8", C, "Phantom Program Banks", "Cmd+Shift+L", P, N, true, K::File_PhantomProgramBanks},
    {"UntitledSeparator1", "UntitledMenu8", X, "-", "", P, N, true},
    {"File_Quit", "UntitledMenu8", C, "Quit", "", P, N, true, K::File_Quit},
    {"FileMenu", nullptr, T, "&Bank", "", P, N, true},
    {"Bank_Copy", "FileMenu", C, "Copy", "Cmd+C", P, N, true, K::Bank_Copy},
    {"Bank_Paste", "FileMenu", C, "Paste", "Cmd+V", P, N, true, K::Bank_Paste},
    {"Bank_Rename", "FileMenu", C, "Rename", "Cmd+N", P, N, true, K::Bank_Rename},
    {"Bank_Initialize", "FileMenu", C, "Initialize", "Cmd+I", P, N, true, K::Bank_Initialize},
    {"Bank_EditProgramFromBank", "FileMenu", C, "Edit Program From Bank", "Cmd+E", P, N, true, K::Bank_EditProgramFromBank},
    {"UntitledMenu6", "FileMenu", X, "-", "", P, N, true},
    {"Bank_NewBank", "FileMenu", C, "New Bank", "", P, N, true, K::Bank_NewBank},
    {"UntitledMenu5", "FileMenu", X, "-", "", P, N, true},
    {"Bank_LoadUserBank", "FileMenu", C, "Load User Bank Data", "Cmd+Shift+O", P, N, true, K::Bank_LoadUserBank},
    {"Bank_SaveUserBank", "FileMenu", C, "Save User Bank Data As", "Cmd+Shift+S", P, N, true, K::Bank_SaveUserBank},
    {"UntitledSeparator4", "FileMenu", X, "-", "", P, N, true},
    {"Bank_Search", "FileMenu", C, "Search", "Cmd+F", P, N, true, K::Bank_Search},
    {"LibrarianMenu", nullptr, T, "&Librarian", "", P, N, true},
    {"Librarian_Copy", "LibrarianMenu", C, "Copy", "Cmd+Shift+Option+C", P, N, true, K::Librarian_Copy},
    {"Librarian_Paste", "LibrarianMenu", C, "Paste", "Cmd+Shift+Option+V", P, N, true, K::Librarian_Paste},
    {"Librarian_Cut", "LibrarianMenu", C, "Cut", "Cmd+Shift+Option+X", P, N, true, K::Librarian_Cut},
    {"Librarian_Delete", "LibrarianMenu", C, "Delete", "Cmd+Shift+Option+D", P, N, true, K::Librarian_Delete},
    {"Librarian_EditProgramFromLib", "LibrarianMenu", C, "Edit Program From Lib", "Cmd+Shift+Option+E", P, N, true, K::Librarian_EditProgramFromLib},
    {"Librarian_Rename", "LibrarianMenu", C, "Rename Program", "Cmd+Shift+Option+N", P, N, true, K::Librarian_Rename},
    {"UntitledMenu3", "LibrarianMenu", X, "-", "", P, N, true},
    {"Librarian_New", "LibrarianMenu", C, "New Library", "", P, N, true, K::Librarian_New},
    {"UntitledMenu2", "LibrarianMenu", X, "-", "", P, N, true},
    {"Librarian_ClearCategory", "LibrarianMenu", C, "Clear Category", "", P, N, true, K::Librarian_ClearCategory},
    {"UntitledMenu1", "LibrarianMenu", X, "-", "", P, N, true},
    {"Librarian_LoadFile", "LibrarianMenu", C, "Load VA-Z8 File", "", P, N, true, K::Librarian_LoadFile},
    {"Librarian_Save", "LibrarianMenu", C, "Save Library As", "", P, N, true, K::Librarian_Save},
    {"Librarian_LoadSingleProgram", "LibrarianMenu", C, "Load Single Program", "", P, N, true, K::Librarian_LoadSingleProgram},
    {"UntitledMenu0", "LibrarianMenu", X, "-", "", P, N, true},
    {"Librarian_LoadFromUserBank", "LibrarianMenu", C, "Load From User Bank Data", "", P, N, true, K::Librarian_LoadFromUserBank},
    {"Librarian_AddTopOffspring", "LibrarianMenu", C, "Add From Top Offspring", "", P, N, true, K::Librarian_AddTopOffspring},
    {"MIDIMenu", nullptr, T, "&MIDI", "", P, N, true},
    {"MIDI_MidiSetup", "MIDIMenu", C, "MIDI Setup", "Cmd+M", P, N, true, K::MIDI_MidiSetup},
    {"MIDI_GlobalSettings", "MIDIMenu", C, "Global Settings", "Cmd+G", P, N, true, K::MIDI_GlobalSettings},
    {"UntitledSeparator2", "MIDIMenu", X, "-", "", P, N, true},
    {"MIDI_ReceiveUserBank", "MIDIMenu", C, "Receive User Bank", "Cmd+R", P, N, true, K::MIDI_ReceiveUserBank},
    {"MIDI_TransmitUserBank", "MIDIMenu", C, "Transmit User Bank", "Cmd+T", P, N, true, K::MIDI_TransmitUserBank},
    {"UntitledSeparator5", "MIDIMenu", X, "-", "", P, N, true},
    {"MIDIReceivePlus", "MIDIMenu", C, "Receive Banks Plus", "", Kind::Inert, N, true},
    {"SoundGeneratorsMenu", nullptr, T, "Sound &Generators", "", P, N, true},
    {"Generator_Genetics", "SoundGeneratorsMenu", C, "Program Genetics", "Cmd+Shift+G", P, N, true, K::Generator_Genetics},
    {"Generator_Morpher", "SoundGeneratorsMenu", C, "Morpher", "Cmd+Shift+M", P, N, true, K::Generator_Morpher},
    {"Options", nullptr, T, "&Options", "", P, N, true},
    {"Options_Piano", "Options", C, "V-Piano", "Cmd+P", P, N, true, K::Options_Piano},
    {"Options_XYPad", "Options", C, "X-Y Pad", "Cmd+Shift+P", P, N, true, K::Options_XYPad},
    {"ViewMenu", nullptr, T, "&View", "", P, N, true},
    {"ViewExpanded", "ViewMenu", C, "Expanded", "", P, N, true, K::ViewExpanded},
    {"ViewNameOnly", "ViewMenu", C, "Name Only", "", P, N, true, K::ViewNameOnly},
    {"ViewNameandCategory", "ViewMenu", C, "Name and Category", "", P, N, true, K::ViewNameandCategory},
    {"HelpMenu", nullptr, T, "&Help", "", P, N, true},
    {"Help_About", "HelpMenu", C, "About", "", Kind::AppMenu, N, true, K::Help_About},
    {"Help_HelpOnLine", "HelpMenu", C, "User Guide", "", P, N, true, K::Help_HelpOnLine},
    {"HelpEditorHomePage", "HelpMenu", C, "Editor Home Page", "", P, N, true, K::HelpEditorHomePage},
    {"UntitledSeparator6", "HelpMenu", X, "-", "", P, N, true},
    {"Help_OSUpdate", "HelpMenu", C, "OS Updater", "", P, N, true, K::Help_OSUpdate},
};
// clang-format on

static_assert(eachCommandOnOneRow<BankCommand, BankCommandCount>(bankRowList),
              "a row of the Program Bank Manager's bar without its id, or an id on no row or on two");

// The Stack Manager: the current stack bank beside the stack library.
// clang-format off
constexpr Item stackRowList[] = {
    {"UntitledMenu8", nullptr, T, "File", "", P, N, true},
    {"FileLoadAllVAV808Data", "UntitledMenu8", C, "Load All VA-Z8 Data", "Cmd+O", P, N, true, St::FileLoadAllVAV808Data},
    {"FileSaveAllVAV808Data", "UntitledMenu8", C, "Save All VA-Z8 Data", "Cmd+S", P, N, true, St::FileSaveAllVAV808Data},
    {"UntitledSeparator", "UntitledMenu8", X, "-", "", P, N, true},
    {"FileLoadSysexFile", "UntitledMenu8", C, "Load Sysex File", "", P, N, true, St::FileLoadSysexFile},
    {"FileSaveAllBanksasSysexFile", "UntitledMenu8", C, "Save All Banks as Sysex File", "", P, N, true, St::FileSaveAllBanksasSysexFile},
    {"UntitledSeparator3", "UntitledMenu8", X, "-", "", P, N, true},
    {"Load_Factory_Presets", "UntitledMenu8", C, "Load Factory Presets (1st Release)", "", P, N, true, St::Load_Factory_Presets},
    {"UntitledSeparator0", "UntitledMenu8", X, "-", "", P, N, true},
    {"FileProgramBanks", "UntitledMenu8", C, "Program Banks", "Cmd+B", P, N, true, St::FileProgramBanks},
    {"FilePhantomProgramBanks", "UntitledMenu8", C, "Phantom Program Banks", "Cmd+Shift+L", P, N, true, St::FilePhantomProgramBanks},
    {"UntitledSeparator1", "UntitledMenu8", X, "-", "", P, N, true},
    {"FileQuit", "UntitledMenu8", C, "Quit", "", P, N, true, St::FileQuit},
    {"FileMenu", nullptr, T, "&Bank", "", P, N, true},
    {"Bank_menuCopy", "FileMenu", C, "Copy", "Cmd+C", P, N, true, St::Bank_menuCopy},
    {"Bank_menuPaste", "FileMenu", C, "Paste", "Cmd+V", P, N, true, St::Bank_menuPaste},
    {"Bank_menuRename", "FileMenu", C, "Rename", "Cmd+N", P, N, true, St::Bank_menuRename},
    {"Bank_menuInitialize", "FileMenu", C, "Initialize", "Cmd+I", P, N, true, St::Bank_menuInitialize},
    {"Bank_menuEditStackFromBank", "FileMenu", C, "Edit Stack From Bank", "Cmd+E", P, N, true, St::Bank_menuEditStackFromBank},
    {"UntitledMenu6", "FileMenu", X, "-", "", P, N, true},
    {"Bank_menuNewBank", "FileMenu", C, "New Bank", "", P, N, true, St::Bank_menuNewBank},
    {"UntitledMenu5", "FileMenu", X, "-", "", P, N, true},
    {"Bank_menuLoadBank", "FileMenu", C, "Load Stack Bank Data", "Cmd+Shift+O", P, N, true, St::Bank_menuLoadBank},
    {"Bank_menuSaveBank", "FileMenu", C, "Save User Bank Data As", "Cmd+Shift+S", P, N, true, St::Bank_menuSaveBank},
    {"UntitledSeparator4", "FileMenu", X, "-", "", P, N, true},
    {"Bank_menuBankSearch", "FileMenu", C, "Search", "Cmd+F", P, N, true, St::Bank_menuBankSearch},
    {"LibrarianMenu", nullptr, T, "Librarian", "", P, N, true},
    {"Library_menuCopy", "LibrarianMenu", C, "Copy", "Cmd+Shift+Option+C", P, N, true, St::Library_menuCopy},
    {"Library_menuPaste", "LibrarianMenu", C, "Paste", "Cmd+Shift+Option+V", P, N, true, St::Library_menuPaste},
    {"Library_menuCut", "LibrarianMenu", C, "Cut", "Cmd+Shift+Option+X", P, N, true, St::Library_menuCut},
    {"Library_menuDelete", "LibrarianMenu", C, "Delete", "Cmd+Shift+Option+D", P, N, true, St::Library_menuDelete},
    {"Library_menuEditStackFromLib", "LibrarianMenu", C, "Edit Stack From Lib", "Cmd+Shift+Option+E", P, N, true, St::Library_menuEditStackFromLib},
    {"Library_menuRename", "LibrarianMenu", C, "Rename Stack", "Cmd+Shift+Option+N", P, N, true, St::Library_menuRename},
    {"UntitledMenu3", "LibrarianMenu", X, "-", "", P, N, true},
    {"Library_menuNew", "LibrarianMenu", C, "New Library", "", P, N, true, St::Library_menuNew},
    {"UntitledMenu2", "LibrarianMenu", X, "-", "", P, N, true},
    {"Library_menuClearCategory", "LibrarianMenu", C, "Clear Category", "", P, N, true, St::Library_menuClearCategory},
    {"UntitledMenu1", "LibrarianMenu", X, "-", "", P, N, true},
    {"Library_menuLibLoad", "LibrarianMenu", C, "Load VA-Z8 File", "", P, N, true, St::Library_menuLibLoad},
    {"Library_menuLibSave", "LibrarianMenu", C, "Save VA-Z8 File As", "", P, N, true, St::Library_menuLibSave},
    {"Library_menuLoadSingleStack", "LibrarianMenu", C, "Load Single Stack Program", "", P, N, true, St::Library_menuLoadSingleStack},
    {"UntitledMenu0", "LibrarianMenu", X, "-", "", P, N, true},
    {"Library_menuLoadBank", "LibrarianMenu", C, "Load From Stack Bank Data", "", P, N, true, St::Library_menuLoadBank},
    {"MIDIMenu", nullptr, T, "MIDI", "", P, N, true},
    {"MIDI_menuMidiSetup", "MIDIMenu", C, "MIDI Setup", "Cmd+M", P, N, true, St::MIDI_menuMidiSetup},
    {"MIDI_menuGlobalSettings", "MIDIMenu", C, "Global Settings", "Cmd+G", P, N, true, St::MIDI_menuGlobalSettings},
    {"UntitledSeparator2", "MIDIMenu", X, "-", "", P, N, true},
    {"MIDI_menuReceiveBank", "MIDIMenu", C, "Receive Stack Bank", "Cmd+R", P, N, true, St::MIDI_menuReceiveBank},
    {"MIDI_menuTransmitBank", "MIDIMenu", C, "Transmit User Bank", "Cmd+T", P, N, true, St::MIDI_menuTransmitBank},
    {"Options", nullptr, T, "Options", "", P, N, true},
    {"OptionsPiano", "Options", C, "V-Piano", "Cmd+P", P, N, true, St::OptionsPiano},
    {"OptionsXYPad", "Options", C, "X-Y Pad", "Cmd+Shift+P", P, N, true, St::OptionsXYPad},
    {"HelpMenu", nullptr, T, "Help", "", P, N, true},
    {"HelpVAZ8Help", "HelpMenu", C, "User Guide", "", P, N, true, St::HelpVAZ8Help},
    {"HelpEditorHomePage", "HelpMenu", C, "Editor Home Page", "", P, N, true, St::HelpEditorHomePage},
    {"UntitledSeparator5", "HelpMenu", X, "-", "", P, N, true},
    {"HelpVAV808OSUpdate", "HelpMenu", C, "Updater", "", P, N, true, St::HelpVAV808OSUpdate},
};
// clang-format on

static_assert(eachCommandOnOneRow<StackBankCommand, StackBankCommandCount>(stackRowList),
              "a row of the Stack Manager's bar without its id, or an id on no row or on two");

} // namespace

// The vector keeps the order of the table, in which each title is followed directly by its own
// rows. Moving a row in the table therefore moves it here as well.
const QVector<Item> &bankRows()
{
    // Filled on the first call and kept for the rest of the run, so later calls copy nothing. As a
    // local static it does not depend on the order in which static objects of other source files
    // are initialised, and the language makes sure it is built once even if two threads call at
    // the same time.
    static const QVector<Item> rows(std::begin(bankRowList), std::end(bankRowList));
    // The caller gets a reference to the shared vector, which stays valid until the statics are
    // destroyed at exit.
    return rows;
}

// Walks the table from the top until a row carries the id. For File_LoadAll it passes the "&File"
// title at index 0 and stops at index 1, the row with "Cmd+O". An id is not an index, because
// titles and separators stand between the commands: Bank_Copy has the value 9 but its row is at
// index 14.
const Item &bankRow(BankCommand command)
{
    // Each id stands on exactly one row (checked above), so the search ends.
    const Item *row = std::begin(bankRowList);
    // The loop has no end test of its own, so the command passed must be one that a row carries;
    // None is written on no row. The id has to be read as the enum of this table, since the two
    // enums reuse the same numbers: 30 is Librarian_AddTopOffspring here but MIDI_menuMidiSetup in
    // StackBankCommand.
    while (row->command.as<BankCommand>() != command)
        ++row;
    // Refers to the constant array, not to the copy in bankRows(), so the address of this row
    // cannot be used to find its position in that vector. The array lasts for the whole run, and
    // so does the reference.
    return *row;
}

// Works as bankRows() does, on the other table. Row names are unique only within one bar:
// "UntitledMenu8", "FileMenu" and "LibrarianMenu" occur in both, so a parent name must be looked
// up among the rows of the same vector.
const QVector<Item> &stackBankRows()
{
    // A separate static, so asking for one bar does not build the vector of the other.
    static const QVector<Item> rows(std::begin(stackRowList), std::end(stackRowList));
    // Shared by all callers and const, so nobody can change the rows for the others through it.
    return rows;
}

// The same search as bankRow(), over the Stack Manager's table. Library_menuCopy, for example,
// gives the row captioned "Copy" with "Cmd+Shift+Option+C", while Bank_menuCopy gives the other
// "Copy" row, with "Cmd+C". The id tells them apart where the caption does not.
const Item &stackBankRow(StackBankCommand command)
{
    // The search may start without knowing where it ends, because the static_assert under the
    // table has already refused an id that stands on no row or on two.
    const Item *row = std::begin(stackRowList);
    // As in bankRow(), the end of the loop depends on an id that has a row, and None has none here
    // either.
    while (row->command.as<StackBankCommand>() != command)
        ++row;
    // A row of the constant array, separate from the copy that stackBankRows() returns.
    return *row;
}

} // namespace MenuTable
