#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

// The document types the editor reads and writes. Every open and save dialog
// is filtered by one or more of them, and the panels and lists accept dropped
// files of them. The table is fixed: nothing changes a type while the
// program runs.
namespace K7_FileTypes
{

struct FileType {
    // The name shown in the dialogs' type menus; the 21 names all differ.
    const char *displayName;
    // One or more extensions, each with its point, separated by ";".
    const char *extensions;
    const char *macCreator;

    QStringList extensionList() const;
    // "VA-Z8 Program (*.vaz8_prog)": one entry of a dialog's filter.
    QString filter() const;
    // True when path ends in one of the type's extensions (any letter case).
    bool matches(const QString &path) const;
};

const FileType &K7_SingleProgram();
const FileType &VAV_ProgramBank();
const FileType &VAV_ProgramLibrary();
const FileType &RawSysex();
const FileType &K7_AllData();
const FileType &K7SequencerTemplates();
const FileType &K7FilterTemplates();
const FileType &K7ArpTemplates();
const FileType &K7_SingleStack();
const FileType &VAZ8SplitBank();
const FileType &VAZ8DoubleBank();
const FileType &VAZ8Split();
const FileType &VAZ8Double();
const FileType &VAZ8StackLibrary();
const FileType &BankCollection();
const FileType &VAZ8Banks();
const FileType &VAZ8SplitPlus();
const FileType &VAZ8DoublePlus();
const FileType &VAZ8SplitPlusBank();
const FileType &VAZ8DoublePlusBank();
const FileType &DataFile();

// All 21 in declaration order.
const FileType *const *all();
constexpr int Count = 21;

// The dialog filter of several types, first type first; the save dialog
// gives a chosen name without one of their extensions the first type's.
QString join(std::initializer_list<const FileType *> types);

} // namespace K7_FileTypes
