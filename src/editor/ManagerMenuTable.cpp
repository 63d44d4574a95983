// The menu bar of the Phantom Banks window, as rows for the one builder of
// every bar. The six members of a bank group read "Bank " and the bank's
// name from the start.
#include "editor/ManagerMenuTable.h"

#include <iterator>
#include <string_view>

namespace MenuTable
{

namespace
{
// Short names keep each row of the table on one line, so that its columns can be read and
// compared.
constexpr Role T = Role::Title;
constexpr Role S = Role::Submenu;
constexpr Role X = Role::Separator;
constexpr Role C = Role::Command;
constexpr Kind P = Kind::Plain;
constexpr Group N = Group::None;
using Ph = PhantomCommand;

// The Phantom Banks window.
// clang-format off
constexpr Item phantomRowList[] = {
    {"FileMenu", nullptr, T, "&File", "", P, N, true},
    {"EditNewCollection", "FileMenu", C, "New Collection", "", P, N, true, Ph::EditNewCollection},
    {"FileLoadBankCollectionFile", "FileMenu", C, "Load Bank Collection File", "Cmd+L", P, N, true, Ph::FileLoadBankCollectionFile},
    {"FileSaveBankCollectionFile", "FileMenu", C, "Save Bank Collection File As", "Cmd+S", P, N, true, Ph::FileSaveBankCollectionFile},
    {"sepMenu0", "FileMenu", X, "-", "", P, N, true},
    {"FileLoadBankFrom", "FileMenu", S, "Load Banks From", "", P, N, true},
    {"LoadBankFromFromFile", "FileLoadBankFrom", C, "From File...", "", P, N, true, Ph::LoadBankFromFromFile},
    {"UntitledSeparator0", "FileLoadBankFrom", X, "-", "", P, N, true},
    {"UserBankBank", "FileLoadBankFrom", C, "Bank ", "", P, Group::BankName, true, Ph::UserBankBank},
    {"UntitledMenu1", "FileLoadBankFrom", X, "-", "", P, N, true},
    {"LoadFromGeneticsTopOffSpring", "FileLoadBankFrom", C, "Genetics Top OffSpring", "Cmd+G", P, N, true, Ph::LoadFromGeneticsTopOffSpring},
    {"UntitledMenu7", "FileLoadBankFrom", C, "", "", Kind::Inert, N, true},
    {"FileExportBankasSysExFile", "FileMenu", S, "Export Bank as SysEx File ", "", P, N, true},
    {"ExportBankSyx", "FileExportBankasSysExFile", C, "Bank ", "", P, Group::BankName, true, Ph::ExportBankSyx},
    {"UntitledSeparator", "FileMenu", X, "-", "", P, N, true},
    {"FileClose", "FileMenu", C, "Close", "Cmd+W", P, N, true, Ph::FileClose},
    {"EditMenu", nullptr, T, "&Edit", "", P, N, true},
    {"EditCopyX", "EditMenu", C, "Copy Program", "Cmd+C", P, N, true, Ph::EditCopyX},
    {"EditPaste", "EditMenu", C, "Paste Program", "Cmd+V", P, N, true, Ph::EditPaste},
    {"EditAddCurrentProgram", "EditMenu", C, "Add Current Program", "Cmd+A", P, N, true, Ph::EditAddCurrentProgram},
    {"EditInitialize", "EditMenu", C, "Initialize", "Cmd+I", P, N, true, Ph::EditInitialize},
    {"UntitledSeparator1", "EditMenu", X, "-", "", P, N, true},
    // Cmd+W closes this window, as "Close" says; Write Program has no key here.
    {"EditWriteProgram", "EditMenu", C, "Write Program", "", P, N, true, Ph::EditWriteProgram},
    {"sepMenu1", "EditMenu", X, "-", "", P, N, true},
    {"EditClearBank", "EditMenu", C, "Remove Bank", "", P, N, true, Ph::EditClearBank},
    {"EditAddIntializedbank", "EditMenu", C, "Add Initialized bank", "", P, N, true, Ph::EditAddIntializedbank},
    {"MIDIMenu", nullptr, T, "MIDI", "", P, N, true},
    {"MIDIDumptoUser", "MIDIMenu", S, "Dump to Bank", "", P, N, true},
    {"DumptoUserBank", "MIDIDumptoUser", C, "Bank ", "", P, Group::BankName, true, Ph::DumptoUserBank},
};
// clang-format on

static_assert(eachCommandOnOneRow<PhantomCommand, PhantomCommandCount>(phantomRowList),
              "a row of the Phantom Banks bar without its id, or an id on no row or on two");

// The items that change the store, with their separators and submenu.
constexpr const char *storeRowNames[] = {"EditPaste",
                                         "EditClearBank",
                                         "sepMenu0",
                                         "sepMenu1",
                                         "FileLoadBankFrom",
                                         "FileLoadBankCollectionFile",
                                         "FileSaveBankCollectionFile",
                                         "EditNewCollection",
                                         "EditAddCurrentProgram",
                                         "EditAddIntializedbank"};

// Evaluated while compiling, so it costs nothing at run time. Each name of storeRowNames is looked
// for among all the rows of the bar, and the first one without a row ends the search with false.
constexpr bool eachStoreRowOnTheBar()
{
    for (const char *name : storeRowNames) {
        bool found = false;
        // Going through string_view compares the characters; two plain char pointers would compare
        // addresses. The loop does not stop at a match, so the "found ||" is what keeps an earlier
        // match from being lost on the rows after it.
        for (const Item &row : phantomRowList)
            found = found || std::string_view(row.name) == name;
        if (!found)
            return false;
    }
    return true;
}
// Renaming a row above without renaming it in storeRowNames stops the build here. The check goes
// one way only: a new row that belongs in the list but was not added to it still compiles, so add
// it by hand.
static_assert(eachStoreRowOnTheBar(), "an item that changes the phantom store is not on the bar");
} // namespace

// Returns a reference to one shared vector, which stays valid until the program's statics are
// destroyed.
const QVector<Item> &phantomRows()
{
    // Copied from the constexpr array on the first call, not at program start, so a caller running
    // during static initialisation gets the full list too.
    static const QVector<Item> rows(std::begin(phantomRowList), std::end(phantomRowList));
    return rows;
}

// Makes a new list on each call, in the order of storeRowNames and not that of the bar:
// "EditPaste" comes first, ahead of the File menu's rows. Of the "Load Banks From" submenu only
// its own row, "FileLoadBankFrom", is named; the rows inside it, such as "UserBankBank", are not.
QStringList phantomStoreRows()
{
    QStringList names;
    for (const char *name : storeRowNames)
        names << QString::fromLatin1(name);
    return names;
}

} // namespace MenuTable
