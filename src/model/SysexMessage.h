#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include "base/FormatResult.h"

#include <functional>

// Every System Exclusive message exchanged with the VA-Z8, byte for byte.
// Builders return whole messages and send nothing; recognisers and readers
// take whole messages and never index past their end.
namespace SysexMessage
{

enum Command : quint8 {
    ProgramDump = 0x02,
    ProgramEditDump = 0x03,
    ProgramRequest = 0x05,
    ProgramEditRequest = 0x06,
    StackDump = 0x07,
    StackEditDump = 0x08,
    StackRequest = 0x09,
    StackEditRequest = 0x0A,
    StackStore = 0x0B,
    StackPlusDump = 0x0C,
    GlobalRequest = 0x0E,
    GlobalDump = 0x0F,
    ProgramGroup = 0x15,
    StackGroup = 0x16,
    StackPlusGroup = 0x17,
    StackPlusEditDump = 0x18,
    StackQuadGroup = 0x19,
    ProgramStore = 0x50,
    BareRequest = 0x51,
};

// Message lengths by kind.
constexpr int ProgramDumpLength = 599;
constexpr int ProgramEditDumpLength = 597;
constexpr int StackDumpLength = 159;
constexpr int StackEditDumpLength = 157;
constexpr int StackPlusDumpLength = 1349;
constexpr int StackPlusEditDumpLength = 1341;
constexpr int ProgramGroupLength = 4765;
constexpr int StackGroupLength = 1237;
constexpr int StackPlusGroupLength = 10757;
constexpr int StackQuadGroupLength = 4933;
constexpr int ProgramEntryLength = 595;
constexpr int StackEntryLength = 154;
constexpr int StackPlusEntryLength = 1344;
constexpr int StackPlusRecordLength = 1174;
constexpr int ProgramImageLength = 512;
constexpr int StackRecordLength = 150;
// A reply this short is an error or refusal from the instrument.
constexpr int ShortReplyLength = 15;
// The global dump stores from byte 5 into 101 values.
constexpr int GlobalValueCount = 101;

// Dumps. A record of the wrong size packs to nothing, so the message comes out
// too short for its kind and every receiver's length check ignores it.
QByteArray programDump(int bank, int slot, const QByteArray &image);
QByteArray programEditDump(const QByteArray &image);
QByteArray stackDump(int bank, int slot, const QByteArray &record);
QByteArray stackEditDump(const QByteArray &record);
// The 1174-byte record of a stack with its two programs; programs shorter than
// 512 bytes are padded with zeros.
QByteArray stackPlusRecord(const QByteArray &stack, const QByteArray &lower, const QByteArray &upper);
QByteArray stackPlusEditDump(const QByteArray &stack, const QByteArray &lower, const QByteArray &upper);
// The 0C dump: programBank is the plus program bank P that holds the lower
// programs (upper in P + 1); the stack's program references are set to them.
QByteArray stackPlusDump(int stackBank, int slot, int programBank, const QByteArray &stack,
                         const QByteArray &lower, const QByteArray &upper);

// Requests: a stored program or stack by bank and slot, the edit buffers,
// the global settings, and the bare request (51) of the instrument's menu.
QByteArray programRequest(int bank, int slot);
QByteArray programEditRequest();
QByteArray stackRequest(int bank, int slot);
QByteArray stackEditRequest();
QByteArray globalRequest();
QByteArray bareRequest();
// The edit-buffer request of the edited kind: the stack's in stack modes, the
// program's otherwise.
QByteArray editBufferRequest(bool stack);
QByteArray programStore(int bank, int slot, int extra);
QByteArray stackStore(int bank, int slot);
QByteArray identityRequest();

// Group entries and groups.
QByteArray programEntry(int bank, int slot, const QByteArray &image);
// The same entry appended to a message being built.
void appendProgramEntry(QByteArray &message, int bank, int slot, const QByteArray &image);
QByteArray stackEntry(int bank, int slot, const QByteArray &record);
QByteArray group(quint8 command, const QList<QByteArray> &entries);

// The program bank P holding the lower programs of a plus stack bank (upper
// in P + 1), or -1 for a bank that is no plus bank.
int plusProgramBank(bool isSplit, int stackBank);

// Recognisers.
quint8 byteAt(const QByteArray &message, int index);
// Starts F0 10 58 (the keyboard) or F0 10 59 (the desktop module) and ends
// F7: a message of this instrument.
bool isInstrumentMessage(const QByteArray &message);
// F0 7E <device> 06 02 ... F7: a universal identity reply.
bool isIdentityReply(const QByteArray &message);
// A message cut short: its place among all the messages of the bytes, whole
// and cut alike, counted from 0, and its first bytes (up to the slot byte),
// which tell what it was where it got that far.
struct CutMessage {
    qint64 place = 0;
    QByteArray head;
};
// What splitting bytes into messages found besides the whole messages.
struct Split {
    // Messages a status byte ended before their F7 (a new F0 among them):
    // each is left out whole, so that it never merges with the next.
    qint64 cut = 0;
    // The bytes end inside a message, which is left out too.
    bool endsInside = false;
    // Every message left out, the one the bytes end inside last, in order.
    QList<CutMessage> cuts;
};
// A message's place in a file as the user is told it: "1st", "2nd", "11th".
QString ordinal(qint64 n);
// Names messages cut short for the user, by their place in the file and,
// where the head tells it, the bank and slot they were for: "The 3rd
// message of this file, bank 3 G 1 P 3, is cut short", "2 messages of this
// file are cut short, the 4th and the 9th (stack bank 1 G 2 P 2)". The
// first few are named and the rest counted. Empty for none.
QString cutMessagesText(const QList<CutMessage> &cuts);
// F0 10 58 or 59, a command the instrument has, and that command's length
// (the global dump's, 0F, as long as its values, 6 to 106 bytes), F7 last:
// a whole message of this instrument. Any other F0 ... F7 run is no message
// of it, whatever its first bytes.
bool isWholeInstrumentMessage(QByteArrayView message);
// The command of a message of this instrument as its first bytes show it
// (F0 10 58 or 59 and a command the instrument has), the message whole or
// cut short; -1 where they show none.
int instrumentCommand(QByteArrayView head);
// What bytes show of this instrument's messages: the one reading every load
// of a file asks before it tells the user what the file holds. A message of
// the instrument's is cut short where its first bytes show it as one and it
// broke off, or ended before its command's length; bytes of anything else
// (random bytes break off many a would-be message) are no message of the
// instrument's, whole or cut.
struct Shown {
    // The instrument's whole messages, in order, real-time bytes left out.
    QList<QByteArray> whole;
    // The instrument's messages cut short, by their place among all the
    // messages of the bytes (as splitMessages counts them).
    QList<CutMessage> cuts;
    // The bytes end inside a message of the instrument's (the last of cuts).
    bool endsInside = false;
    // F0 ... F7 runs that are no message of the instrument's, and runs cut
    // short whose first bytes show none.
    qint64 others = 0;
    qint64 otherCuts = 0;
    bool ofInstrument() const { return !whole.isEmpty() || !cuts.isEmpty(); }
};
Shown shownMessages(const QByteArray &bytes);
// Hands every complete F0 ... F7 message of bytes to take, in order. Bytes
// outside a message are skipped. Real-time bytes (F8 to FF) may fall inside
// a message as they do on the wire; they are no part of it. Any other status
// byte inside a message ends it as cut; a new F0 starts the next one.
Split splitMessages(const QByteArray &bytes, const std::function<void(QByteArrayView)> &take);
// Every complete message in bytes, as splitMessages finds them.
QList<QByteArray> completeMessages(const QByteArray &bytes);
// The message of a file that holds one (a single program or stack): from the
// file's first F0 to the first F7 at its 15th byte or later, bytes around it
// skipped. It is read as splitMessages reads it: real-time bytes inside are
// no part of it; another status byte inside means the message was cut there
// and another began, and the file is refused as cut short (Truncated) rather
// than read as one message of both, where what broke off shows itself as a
// message of this instrument (instrumentCommand); bytes that show none are no
// message (WrongMarker). No F0 before that F7, or an F7 inside that ends a
// message before it, is no message either.
Parsed<QByteArray> framedFileMessage(const QByteArray &file);
// The kind of a message held in a collection, by exact length and command:
// 5 program dump, 2/3 stack dump by its type, 1002/1003 a stack-plus dump
// by its type (any other type byte gives 0), 21/22/23/25 the groups, 0
// anything else.
int kind(const QByteArray &message);

// Windows: pieces of a longer message with the shape of a single dump; empty
// when the window would reach past the message.
QByteArray stackWindow(const QByteArray &message, int start);
QByteArray programWindow(const QByteArray &message, int start);
// The same program window where the message holds it.
QByteArrayView programWindowView(const QByteArray &message, int start);

} // namespace SysexMessage
