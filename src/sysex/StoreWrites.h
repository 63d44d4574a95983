#pragma once

#include "model/ProgramSession.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

// What a message the editor sends from a file writes into the instrument's
// stored slots, read from the message (and, for a stack store command, the
// stack mode the instrument is in): the one rule every send of a SysEx file
// asks before anything is asked or sent.
namespace StoreWrites
{

// One message read for its stored slots.
struct Read {
    // The slots it fills, the instrument's and the editor's copy alike, each
    // with what it takes; a plus stack's two programs follow their stack.
    QList<ProgramSession::Written> written;
    // The slot a store command (50, 0B) fills with what the instrument's own
    // edit buffer holds, its image left empty: the editor does not know that
    // for certain, so the slot is refused and named as a dump's is but takes
    // nothing as the command leaves. The editor asks the instrument for it
    // afterwards (readBack), as its own store commands do.
    QList<ProgramSession::Written> stored;
    // The request that asks the instrument for the slot a store command
    // filled; empty for every other message.
    QByteArray readBack;
    // Set for a message that carries one of the instrument's store commands
    // (a stored program or stack, a group of them, a command to store an
    // edit buffer) without that command's form: its length, a bank and slot
    // the instrument has, a stack of a kind it has. What the message is, for
    // a sentence: "a stored program of 600 bytes instead of 599". Empty for
    // a message of its form or one that carries no store command.
    //
    // A stack store command names no kind: the instrument stores the stack
    // edit buffer of the stack mode it is in, Split or Double, which the
    // editor sets and follows. Outside those modes the bank it writes is not
    // known, and the command is refused here unless every kind makes its
    // bank a factory bank (then the session refuses it).
    QString fault;
};
Read of(const QByteArray &message);

// A file's messages, each read by `of`, before anything is asked.
struct File {
    // Each message's slots, in the file's order.
    QList<QList<ProgramSession::Written>> written;
    // Each message's read-back request (Read::readBack), in the file's order.
    QList<QByteArray> readBacks;
    // Why nothing of the file may be sent: its first message without its
    // store command's form, named by its place in the file, or the
    // session's refusal of a slot the instrument does not let the user
    // write. Empty when the file may go.
    QString refusal;
    // The slots the file overwrites, as the lists name them, for the
    // question ("the program stored in 3 RO-Za: G 1 P 5"); empty for none.
    // A plus stack's programs go with their stack and are not named apart.
    QString overwritten;
};
File ofFile(const QList<QByteArray> &messages);

// A stored program or stack of a file, for the window where the user
// chooses its slot: a program may go to any user bank, a stack stays in its
// own bank.
struct StoredDump {
    // Why the window cannot send it, for the user; empty when it can.
    QString problem;
    quint8 command = 0;
    qint64 bank = 0;
    qint64 slot = 0;
    // A stack's kind: split, or double.
    bool split = false;
    // The program's or stack's name, trimmed.
    QString name;
    QByteArray message;
    bool isProgram() const;
    // The message for another slot (a program's for another bank too).
    QByteArray addressedTo(qint64 toBank, qint64 toSlot) const;
};
StoredDump readStoredDump(const QByteArray &message);

} // namespace StoreWrites
