#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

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
    // The most bytes a file of the type holds: a command that reads one
    // reads no more (WholeFile::readOrTell), and a larger file is refused
    // by its size before any of it is read.
    qint64 largest;

    QStringList extensionList() const;
    // "VA-Z8 Program (*.vaz8_prog)": one entry of a dialog's filter.
    QString filter() const;
    // True when path ends in one of the type's extensions (any letter case).
    bool matches(const QString &path) const;
};

// The bounds of the types, each far past the largest file of its kind.
// A single program is 512 to 600 bytes; its bound is a bank's worth of
// programs, so that a file of several is still told as holding several.
constexpr qint64 LargestProgramFile = qint64(128) * 1024;
// A bank of 128 programs or stacks as the instrument dumps it (a program
// bank 77 kB, a bank of plus stacks 172 kB), a user-data file (751 kB).
constexpr qint64 LargestBankFile = qint64(1) * 1024 * 1024;
// A SysEx file the Bank Loader takes: as many of the longest messages as a
// collection holds (50.9 MB), or an operating-system update.
constexpr qint64 LargestSysexFile = qint64(64) * 1024 * 1024;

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
