#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include "base/FormatResult.h"
#include "base/Hook.h"
#include "files/K7_FileTypes.h"
#include "sysex/SysexClass.h"

#include <initializer_list>
#include <memory>
#include <optional>

class Libraries;
class VAV_Class;

namespace LibraryFormat
{
enum class UserSection;
}

// The files the user opens and saves from the windows' menus: the general
// open and save dialogs, the common writer, and one entry point per kind of
// file. The bytes come from pure functions; every save goes through the
// atomic writer, so a failed or cancelled save keeps the previous file.
namespace File_Manager
{

// The memory set the last load staged for the Bank Loader, the file's path
// as its title and the bank the user had in mind (-1 none). The banks of
// SysEx messages go where the messages say; a user bank in mind is offered
// as the destination of the one whole program bank a load staged
// (preselect).
struct Staged {
    std::shared_ptr<VAV_Class> set;
    QString title;
    qint64 bank = -1;
    bool preselect = false;
};
// The staged set is the files session's LoadedSet (FilesSession), beside the
// path chosen in the last general dialog, FILEMAN_FileName.
// The Bank Loader, shown with LoadedSet each time a load staged one.
Hook<void()> &showStaged();

// --- the general dialogs and the common writer ---
// The chosen file's bytes; empty when cancelled or the file is empty; no
// value when the file cannot be read, which the user is told. The dialog
// offers the types, and the first is the command's kind: no more than its
// bound is read.
std::optional<QByteArray> File_Load_As(const QString &title,
                                       std::initializer_list<const K7_FileTypes::FileType *> types);
// True only when the file was written.
bool File_Save_As(const QByteArray &data, const QString &title, const QString &filter,
                  const QString &suggested);
// The common writer: the atomic writer, so the old file survives a failure;
// why, where given, gets the reason of a failure.
bool Save_File(const QString &path, const QByteArray &data, QString *why = nullptr);

// --- framed data ---
// The bytes strictly between the first head and the first tail that begins
// at the 15th byte or later (the tags themselves never belong to it); empty
// when either is missing or the tail comes first.
QByteArray GET_DATA_FROM_FILE(const QByteArray &head, const QByteArray &tail, const QByteArray &content);

// --- the single-program file ---
// The 512-byte program image of a single-program file: a bare image of
// exactly 512 bytes, or the file's message (SysexMessage::framedFileMessage)
// when it is a 512-byte image, a 597-byte edit-buffer dump or a 599-byte
// stored-program dump (told apart by length alone). WrongMarker when there is
// no message, Truncated when it was cut short, WrongSize for a message of
// another length.
Parsed<QByteArray> parseSingleProgramFile(const QByteArray &content);
// The single-program file the editor writes: the image as an edit-buffer
// dump; empty for an image that is not 512 bytes.
QByteArray singleProgramFile(const QByteArray &image);

// --- one program bank from any SysEx file ---
// A 128-program bank image from the messages in file order: place n takes
// the program of message n when that is a program dump, else the initial
// program. Empty when the collection holds no program dump at all.
QByteArray singleBankImage(const SysexClass &collection);

// --- files built from the editor's banks (pure over the bank arrays) ---
// The 128 store messages of a program bank, or empty when a place of the
// bank holds no program (or the bank is outside the banks).
QByteArray Program_Bank_File(qint64 bank);
// The stack-bank file of a split or double stack bank: the 128 store
// messages, each as the instrument stores it (a plus bank's with its two
// programs), or empty when the bank is not complete or not in use.
QByteArray Stack_Bank_File(bool isSplit, qint64 bank);
// The six user program banks as 768 program dumps, bank 0 slot 0 first;
// empty when a place holds no 512-byte program.
QByteArray SaveAllBanksasSysexFile();

// --- saves ---
// "Save VA-Z8 Program Bank" with the name as the suggested file name. True
// only when a file was written; "Program Bank not complete!" for a bank with
// an empty place, a message when the write failed, false when cancelled.
bool Save_Single_Bank_Program_As(qint64 bank, const QString &name);
// The same for a stack bank ("Stack Bank not complete!").
bool Save_Single_Bank_Stack_As(bool isSplit, qint64 bank, const QString &name);
// "Save VA-Z8 Program" for a single program as its edit-buffer dump.
bool Save_Single_Program_As(const QByteArray &data, const QString &name);
// "Save VA-Z8 All Banks Data As": the all-user-data block.
bool App_Save_ALL_UserData();
// "Save Raw Sysex Data As": the six user program banks as SysEx.
bool Save_All_Banks_As_Sysex();

// --- what a load tells ---
// The words naming the sections of an all-user-data block that were damaged
// and not loaded; empty when every section was read.
QString unreadSectionsNote(const QVector<LibraryFormat::UserSection> &unread);

// --- loads ---
// What a load made of the chosen file.
enum class LoadResult { Cancelled, Unreadable, NoData, Staged, Sent, Handed };
// A single-program file into the edit buffer of the layer in use, which is
// sent to the instrument. False, with nothing changed, for a file that holds
// no program; the caller tells the user.
bool Load_Program_Single_File(const QByteArray &content);
// What the user is told of a file, opened or dropped as one program, that
// holds none: it holds a stack, a program of this instrument in it is cut
// short, it holds several programs, or "No VA-Z8 Data found in this file!".
// Only a message that shows itself as the instrument's is called cut short:
// bytes of anything else are no program file.
QString singleProgramRefusal(const QByteArray &content, const QString &path);
// "Load VA-Z8 Program": files of 512, 513 and 597 to 600 bytes are handed to
// the loader; true only when a program was loaded. A chosen file that holds
// no program changes nothing and says why: it holds a stack, it is cut
// short, it holds several programs (which Load Sysex File offers to choose
// from), or "No VA-Z8 Data found in this file!".
bool Load_RAM_Program_As(const QString &name = QString(), qint64 a = 0, qint64 b = 0);
// The program bank file into a new memory set for the Bank Loader, with the
// bank the user had in mind (a user bank in mind is offered as the
// destination). "No VA-Z8 Programs Data found in this file!" when it holds
// no program (or is under 50 bytes). Only the instrument's messages are
// taken, and told of when cut (SysexMessage::shownMessages). A file whose
// programs all name one bank past the user banks is staged as the bank in
// mind (the first bank when that is no user bank), and the user is told.
LoadResult File_Load_Program_Bank_As(qint64 bank);
// "Load VA-Z8 Program Bank" as one bank: the programs of the file, in file
// order and completed with the initial program, staged as the set's bank of
// that number (bank 0 for a bank outside the set) for the Bank Loader.
// "No VA-Z8 Programs Data found in this file!" when it holds no program.
LoadResult Load_Single_Bank_As1(qint64 bank);
// The split and double stacks of the collection into the editor's split and
// double bank of those numbers, at the slot each message names (the bank it
// names is not used). Other messages, slots above 127 and banks the editor
// does not have are passed over; the number of stacks stored.
qint64 Load_To_Stack_Banks(const SysexClass &collection, qint64 splitBank, qint64 doubleBank);
// The stacks of a SysEx file into the stack library, sorted by their own
// category or into the current one as the user answers; false when the
// file holds no whole message of the instrument's (SysexMessage::
// shownMessages) or the user cancelled. The library takes stacks only while
// a whole stack is edited.
bool Load_To_StkLibrary(Libraries &libraries, const QByteArray &content);
// An all-user-data file of one of the three sizes into a new memory set for
// the Bank Loader; a file cut short is named so, and "No VA-Z8 Data found
// in this file!" is said of anything else.
LoadResult App_Load_ALL_UserData();
LoadResult Load_Synth_All(const QByteArray &content, const QString &title);
// A SysEx file: a small one is offered to the instrument message by message
// (Rec_Midi_Module::Send_File_Sysex), unless it holds a few stored programs
// or stacks, which go to the Bank Loader as a larger file's do; group
// messages go to the group transmission, everything else into a new memory
// set for the Bank Loader.
LoadResult Load_Sysex_File();
LoadResult LoadSysexFileToBanks(const QByteArray &content, const QString &title);

} // namespace File_Manager
