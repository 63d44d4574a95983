#pragma once

#include "model/ProgramSession.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>

class STK_Program;

// One stack together with the images of its two layer programs, the one
// object every received stack goes through: takes a stack message from the
// instrument apart and puts the stack and its programs where they belong (a stack bank slot, the plus program
// banks, the edit buffers), and stores a stack with its programs into a slot and sends it. Banks, slots and
// layer references from outside are checked against the tables before they index anything; what lies outside
// is dropped.
class STP_Class
{
  public:
    QByteArray S_DATA; // the 150-byte stack record
    QByteArray L_DATA; // the lower program, 512 bytes
    QByteArray U_DATA; // the upper program, 512 bytes

    // A 159-byte 07 or 1349-byte 0C message for stack bank, slot. False, with
    // nothing changed, for a message of another length or a place outside
    // the stack banks.
    bool set_RomData(const QByteArray &message, qint64 bank, qint64 slot);
    // The slots a stack dump (07 or 0C) the editor sends fills in the
    // editor's banks once it has left, as set_RomData would place a received
    // one; none for a dump of no known stack kind or outside the banks.
    static QList<ProgramSession::Written> sentRomWrites(const QByteArray &message);
    // A 157-byte 08 or 1341-byte 18 message into the stack edit buffer (and
    // for 18 both program edit buffers); with openWrite the Write Stack window follows.
    void set_EditData(const QByteArray &message, bool openWrite);
    // The stack's name trimmed, name bytes below 20 read as spaces; the
    // record is not changed.
    QString trimName();
    bool is_SPL() const;
    bool is_DBL() const;
    // The editor in the stack's own mode with the whole stack selected.
    void switch_to_stack();
    void switch_to_program();
    // The record and the two programs its references name (empty where a
    // reference names no stored program).
    void CollectStack(const QByteArray &stack);
    // Stores the stack (and in a plus bank its two programs) into bank, slot and
    // with send sends the store message first: with no output open, or a
    // message that does not leave, the user is told and nothing is stored.
    // The message, or empty when the record, bank or slot was refused or it
    // could not be sent.
    QByteArray write_STACK_ROM_DATA(const QByteArray &stack, const QByteArray &lower, const QByteArray &upper,
                                    qint64 bank, qint64 slot, bool send);
    // Two stack slots exchanged on the instrument (first goes to the second
    // slot, second to the first), and in the editor once both messages have
    // left. One that does not leave changes nothing here; when the second
    // fails the user is told what the instrument now holds where.
    bool swap_STACKS(const QByteArray &first, const QByteArray &firstLower, const QByteArray &firstUpper,
                     qint64 firstBank, qint64 firstSlot, const QByteArray &second,
                     const QByteArray &secondLower, const QByteArray &secondUpper, qint64 secondBank,
                     qint64 secondSlot);
    // The stack S_DATA was last placed as (a bank slot or a stack edit
    // buffer); null when the last message stored no stack.
    const std::shared_ptr<const STK_Program> &placed() const { return placed_; }

  private:
    // The store message of a stack into bank, slot; empty for a record, bank
    // or slot refused.
    static QByteArray romMessage(const QByteArray &stack, const QByteArray &lower, const QByteArray &upper,
                                 qint64 bank, qint64 slot);
    // The slots a stack written to bank, slot fills (in a plus bank its two
    // programs too), and what each takes.
    static QList<ProgramSession::Written> romWrites(const QByteArray &stack, const QByteArray &lower,
                                                    const QByteArray &upper, qint64 bank, qint64 slot);
    // The editor's slot (and in a plus bank its two programs) alone takes
    // the stack; nothing goes out.
    void storeWritten(const QByteArray &stack, const QByteArray &lower, const QByteArray &upper, qint64 bank,
                      qint64 slot);
    // The stack written has left and is stored: it is placed there, and the
    // instrument's stack is chosen again.
    void placeWritten(const QByteArray &stack, qint64 bank, qint64 slot);
    // Where S_DATA was last placed (a bank slot or a stack edit buffer).
    std::shared_ptr<const STK_Program> placed_;
    // S_DATA into the editor's copy of a stack bank slot, the editor's copy
    // alone. Remembered as placed.
    void placeInBank(bool split, qint64 bank, qint64 slot);
};
