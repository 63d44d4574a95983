#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace K7_FileTypes
{
struct FileType;
}

// Open and save dialogs chosen by a small file-kind code: the code picks the
// file type, the dialog's title and the default extension; a load reads the
// chosen file into FILEMANData and hands it to the loader of its kind, a
// save writes FILEMANData through the common writer.
//
// Codes: 6 program library (all-user-data), 12 sequencer templates, 15 raw
// SysEx, 16 arpeggiator templates, 17 filter templates, 77 all banks data.
namespace Files_Module
{

// The data of the last file-kind dialog (FILEMANData), its default
// extension, title and path are the files session's (FilesSession).

// What F_LOAD does with the bytes of a raw SysEx file: 98 loads them into
// the banks; any other action only reads them.
constexpr qint64 LoadSysexToBanks = 98;

// The open dialog of the kind, then its loader (only for 10 bytes or
// more). True when a file was chosen; its bytes are then in FILEMANData.
bool F_LOAD(qint64 code, const QString &name, qint64 action, qint64 spare);
// Builds the bytes of the kind and shows the save dialog; no dialog when
// there is nothing to write (a template list without entries, an
// incomplete bank). True only when the file was written.
bool F_SAVE(qint64 code, const QString &name, qint64 spare1, const QString &spare2);
// kind 1 load, 2 save. A load is true when a file was chosen, and tells
// the user when it could not be read; a save is the result of the write. False when cancelled or for a code
// or kind not in the table, with no dialog for the latter.
bool SetFileDial(qint64 code, qint64 kind, const QString &name);
// The dialog alone (kind 1 open, 2 save), titled as the last SetFileDial
// left it; the chosen path goes to FILEMANFileName.
bool ShowMeOpen(qint64 kind, const K7_FileTypes::FileType &type, const QString &name);
// The whole file, through the one reader of the files the user opens: no
// bytes when it cannot be read (a missing file too), and the user has then
// been told why; no more than largest bytes, the bound of the file's kind,
// are read.
std::optional<QByteArray> Load_File(const QString &path, qint64 largest);
// True when tail is one of the extensions the editor knows as its own (any
// letter case).
bool CheckExtensions(const QString &tail);

} // namespace Files_Module
