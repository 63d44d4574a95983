#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include "model/ProgramSession.h"

class VAV_Program;
class STK_Program;
class SysexClass;

// Writing programs, stacks and whole banks to the instrument: the single
// dumps, the group messages of bank transfers (build, describe, store) and
// the bank transmissions, plus the module's small services.
namespace ZZZZZ
{

// --- single messages ---
QByteArray Format_VAV_Program(const VAV_Program &program, qint64 bank, qint64 slot);
QByteArray Format_VAV_Program_Edit(const VAV_Program &program);
// The 07 dump with the type byte of the current split/double mode, set in a
// copy so the caller's record stays as it is. For a plus bank of the current
// mode it is the 0C dump carrying the stack's two programs as well.
QByteArray Format_Stack_Bank(const STK_Program &stack, qint64 bank, qint64 slot);
// Writes the program to a user bank slot of the instrument; once the message
// has gone out, a copy goes into the editor's bank. Another bank is refused
// as every write is (the user told why), and with no output open the user
// is told "Check connection."; either way nothing changes. False when
// nothing was written.
bool Send_Write_Program(const VAV_Program &program, qint64 bank, qint64 slot);
// Swaps two programs of the user banks on the instrument: first's program
// goes to second's slot and second's to first's. The editor's slots take
// them only once both messages have left. Another bank is refused as every
// write is; with no output the user is told "Check connection." and nothing
// changes; when the second message does not
// leave, the instrument holds first's program in both slots, the editor
// keeps both programs where they were, and the user is told which slot
// holds what. False when the swap did not happen whole.
bool Swap_Programs(const VAV_Program &first, qint64 firstBank, qint64 firstSlot, const VAV_Program &second,
                   qint64 secondBank, qint64 secondSlot);
// The program to the instrument's edit buffer; with load the current
// layer's edit buffer takes it once the message has left (otherwise the user
// is told "Check connection." and nothing changes). Loaded, a program other
// than that edit buffer itself came from no slot. Answers whether the message left.
bool Send_Edit_Program(const VAV_Program &program, bool load);
// The program of bank, slot to the instrument's edit buffer and, once the
// message has left, into the current layer's edit buffer, which then came
// from that slot. An empty place sends nothing.
void Send_Slot_To_Edit(qint64 bank, qint64 slot);

// --- services ---
// The three-button question; answers 0 Cancel, 1 OK, 2 NO.
int MOKBox(const QString &text, bool showCancel, bool showOK, bool showNo);
// Replaces the file in one step; false (and the old file intact) on failure.
bool Save_Settings(const QString &path, const QByteArray &data);
// Bytes 0..19 with every byte below 20 made a space, in the buffer itself.
QString CleanName(QByteArray &name);
QString FormatSysex(const QByteArray &message);

// --- group messages ---
// The builders and check_sysex_file add a line for each entry they describe
// to the SysEx session's SysexFileContent.
QByteArray Build_Program_Group(qint64 sourceBank, qint64 targetBank, qint64 firstSlot);
QByteArray Build_Stack_Group(qint64 sourceBank, qint64 targetBank, qint64 firstSlot, qint64 stackType);
QByteArray Build_StuckPlus_Group(qint64 plusBank, qint64 firstSlot, qint64 stackType);
void check_Group_T(const QByteArray &message);
void check_Stack_Group_T(const QByteArray &message);
void check_StackQuad_Group_T(const QByteArray &message);
void check_Plus_Group_T(const QByteArray &message);
// The slots of the editor's banks a group fills once it has left, and what
// each takes; entries cut short or naming no slot fill none.
QList<ProgramSession::Written> Distribute_Group_T(const QByteArray &message);
QList<ProgramSession::Written> Distribute_Stack_Group_T(const QByteArray &message);
QList<ProgramSession::Written> Distribute_StackQuad_Group_T(const QByteArray &message);
QList<ProgramSession::Written> Distribute_Plus_Group_T(const QByteArray &message);
// What the user is told when message index fills a stack slot the
// instrument does not keep; empty when it may go.
QString Group_Write_Refusal(const SysexClass &collection, qint64 index);
void check_sysex_file(qint64 index);
void Send_Write_Group(qint64 index);
// The same over a collection of the caller's own (a transmission's copy).
void check_sysex_file(const SysexClass &collection, qint64 index);
// Sends message index; once it has gone out, the programs or stacks it
// carries go into the editor's banks. False when it did not leave or was
// refused (nothing sent, nothing stored, nothing said).
bool Send_Write_Group(const SysexClass &collection, qint64 index);

// --- bank transmission ---
QVector<QByteArray> FormatGroup_Arr_Program_Bank(qint64 sourceBank, qint64 targetBank);
QVector<QByteArray> FormatGroup_Arr_Stack_Bank(bool isSplit, qint64 sourceBank, qint64 targetBank);
// The bank transmissions below say "Check connection." and do nothing when
// no output is open, before any question; a program bank's into a bank
// other than a user bank is refused before that, in the session's words.
void Transmit_Program_Bank(qint64 sourceBank, qint64 targetBank, bool ask);
void Transmit_Stack_Bank(bool isSplit, qint64 bank, bool ask);
void Transmit_All_Program_Banks(bool ask);
// The 16 program group messages that write images (128 program images, in
// slot order) into the user bank targetBank.
QVector<QByteArray> FormatGroup_Arr_Programs(const QVector<QByteArray> &images, qint64 targetBank);
// Opens the group transmission window over groups; each group goes into the
// editor's banks as it leaves.
void Transmit_Groups(const QVector<QByteArray> &groups);

} // namespace ZZZZZ
