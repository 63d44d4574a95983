#pragma once

#include "model/ProgramSession.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

// What a message the editor sends from a file writes into the instrument's
// stored slots, read from the message alone: the one rule every send of a
// SysEx file asks before anything is asked or sent.
namespace StoreWrites
{

// One message read for its stored slots.
struct Read {
    // The slots it fills, the instrument's and the editor's copy alike, each
    // with what it takes; a plus stack's two programs follow their stack.
    QList<ProgramSession::Written> written;
    // Set for a message that carries one of the instrument's store commands
    // (a stored program or stack, a group of them) without that command's
    // form: its length, a bank and slot the instrument has, a stack of a
    // kind it has. What the message is, for a sentence: "a stored program of
    // 600 bytes instead of 599". Empty for a message of its form or one
    // that carries no store command.
    QString fault;
};
Read of(const QByteArray &message);

// A file's messages, each read by `of`, before anything is asked.
struct File {
    // Each message's slots, in the file's order.
    QList<QList<ProgramSession::Written>> written;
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
