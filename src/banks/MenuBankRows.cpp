#include "banks/MenuBankRows.h"

namespace MenuTable
{

namespace
{
constexpr Role T = Role::Title;
constexpr Role X = Role::Separator;
constexpr Role C = Role::Command;
constexpr Kind P = Kind::Plain;
constexpr Group N = Group::None;
} // namespace

const QVector<Item> &bankRows()
{
    // clang-format off
    static const QVector<Item> rows = {
    {"UntitledMenu8", nullptr, T, "&File", "", P, N, true},
    {"File_LoadAll", "UntitledMenu8", C, "Load All VA-Z8 Data", "Cmd+O", P, N, true},
    {"File_SaveAll", "UntitledMenu8", C, "Save All VA-Z8 Data", "Cmd+S", P, N, true},
    {"UntitledSeparator", "UntitledMenu8", X, "-", "", P, N, true},
    {"File_LoadSysexFile", "UntitledMenu8", C, "Load Sysex File", "", P, N, true},
    {"File_SaveAllBanksasSysexFile", "UntitledMenu8", C, "Save All Banks as Sysex File", "", P, N, true},
    {"UntitledSeparator3", "UntitledMenu8", X, "-", "", P, N, true},
    {"File_LoadFactoryPresets", "UntitledMenu8", C, "Load Factory Presets (1st Release)", "", P, N, true},
    {"UntitledSeparator0", "UntitledMenu8", X, "-", "", P, N, true},
    {"File_ProgramBanks", "UntitledMenu8", C, "Program Banks", "Cmd+B", P, N, true},
    {"File_PhantomProgramBanks", "UntitledMenu8", C, "Phantom Program Banks", "Cmd+Shift+L", P, N, true},
    {"UntitledSeparator1", "UntitledMenu8", X, "-", "", P, N, true},
    {"File_Quit", "UntitledMenu8", C, "Quit", "", P, N, true},
    {"FileMenu", nullptr, T, "&Bank", "", P, N, true},
    {"Bank_Copy", "FileMenu", C, "Copy", "Cmd+C", P, N, true},
    {"Bank_Paste", "FileMenu", C, "Paste", "Cmd+V", P, N, true},
    {"Bank_Rename", "FileMenu", C, "Rename", "Cmd+N", P, N, true},
    {"Bank_Initialize", "FileMenu", C, "Initialize", "Cmd+I", P, N, true},
    {"Bank_EditProgramFromBank", "FileMenu", C, "Edit Program From Bank", "Cmd+E", P, N, true},
    {"UntitledMenu6", "FileMenu", X, "-", "", P, N, true},
    {"Bank_NewBank", "FileMenu", C, "New Bank", "", P, N, true},
    {"UntitledMenu5", "FileMenu", X, "-", "", P, N, true},
    {"Bank_LoadUserBank", "FileMenu", C, "Load User Bank Data", "Cmd+Shift+O", P, N, true},
    {"Bank_SaveUserBank", "FileMenu", C, "Save User Bank Data As", "Cmd+Shift+S", P, N, true},
    {"UntitledSeparator4", "FileMenu", X, "-", "", P, N, true},
    {"Bank_Search", "FileMenu", C, "Search", "Cmd+F", P, N, true},
    {"LibrarianMenu", nullptr, T, "&Librarian", "", P, N, true},
    {"Librarian_Copy", "LibrarianMenu", C, "Copy", "Cmd+Shift+Option+C", P, N, true},
    {"Librarian_Paste", "LibrarianMenu", C, "Paste", "Cmd+Shift+Option+V", P, N, true},
    {"Librarian_Cut", "LibrarianMenu", C, "Cut", "Cmd+Shift+Option+X", P, N, true},
    {"Librarian_Delete", "LibrarianMenu", C, "Delete", "Cmd+Shift+Option+D", P, N, true},
    {"Librarian_EditProgramFromLib", "LibrarianMenu", C, "Edit Program From Lib", "Cmd+Shift+Option+E", P, N, true},
    {"Librarian_Rename", "LibrarianMenu", C, "Rename Program", "Cmd+Shift+Option+N", P, N, true},
    {"UntitledMenu3", "LibrarianMenu", X, "-", "", P, N, true},
    {"Librarian_New", "LibrarianMenu", C, "New Library", "", P, N, true},
    {"UntitledMenu2", "LibrarianMenu", X, "-", "", P, N, true},
    {"Librarian_ClearCategory", "LibrarianMenu", C, "Clear Category", "", P, N, true},
    {"UntitledMenu1", "LibrarianMenu", X, "-", "", P, N, true},
    {"Librarian_LoadFile", "LibrarianMenu", C, "Load VA-Z8 File", "", P, N, true},
    {"Librarian_Save", "LibrarianMenu", C, "Save Library As", "", P, N, true},
    {"Librarian_LoadSingleProgram", "LibrarianMenu", C, "Load Single Program", "", P, N, true},
    {"UntitledMenu0", "LibrarianMenu", X, "-", "", P, N, true},
    {"Librarian_LoadFromUserBank", "LibrarianMenu", C, "Load From User Bank Data", "", P, N, true},
    {"Librarian_AddTopOffspring", "LibrarianMenu", C, "Add From Top Offspring", "", P, N, true},
    {"MIDIMenu", nullptr, T, "&MIDI", "", P, N, true},
    {"MIDI_MidiSetup", "MIDIMenu", C, "MIDI Setup", "Cmd+M", P, N, true},
    {"MIDI_GlobalSettings", "MIDIMenu", C, "Global Settings", "Cmd+G", P, N, true},
    {"UntitledSeparator2", "MIDIMenu", X, "-", "", P, N, true},
    {"MIDI_ReceiveUserBank", "MIDIMenu", C, "Receive User Bank", "Cmd+R", P, N, true},
    {"MIDI_TransmitUserBank", "MIDIMenu", C, "Transmit User Bank", "Cmd+T", P, N, true},
    {"UntitledSeparator5", "MIDIMenu", X, "-", "", P, N, true},
    {"MIDIReceivePlus", "MIDIMenu", C, "Receive Banks Plus", "", P, N, true},
    {"SoundGeneratorsMenu", nullptr, T, "Sound &Generators", "", P, N, true},
    {"Generator_Genetics", "SoundGeneratorsMenu", C, "Program Genetics", "Cmd+Shift+G", P, N, true},
    {"Generator_Morpher", "SoundGeneratorsMenu", C, "Morpher", "Cmd+Shift+M", P, N, true},
    {"Options", nullptr, T, "&Options", "", P, N, true},
    {"Options_Piano", "Options", C, "V-Piano", "Cmd+P", P, N, true},
    {"Options_XYPad", "Options", C, "X-Y Pad", "Cmd+Shift+P", P, N, true},
    {"ViewMenu", nullptr, T, "&View", "", P, N, true},
    {"ViewExpanded", "ViewMenu", C, "Expanded", "", P, N, true},
    {"ViewNameOnly", "ViewMenu", C, "Name Only", "", P, N, true},
    {"ViewNameandCategory", "ViewMenu", C, "Name and Category", "", P, N, true},
    {"HelpMenu", nullptr, T, "&Help", "", P, N, true},
    {"Help_About", "HelpMenu", C, "About", "", Kind::AppMenu, N, true},
    {"Help_HelpOnLine", "HelpMenu", C, "User Guide", "", P, N, true},
    {"HelpEditorHomePage", "HelpMenu", C, "Editor Home Page", "", P, N, true},
    {"UntitledSeparator6", "HelpMenu", X, "-", "", P, N, true},
    {"Help_OSUpdate", "HelpMenu", C, "OS Updater", "", P, N, true},
    };
    // clang-format on
    return rows;
}

} // namespace MenuTable
