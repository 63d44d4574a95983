#pragma once

#include <QString>
#include <QtGlobal>

// What the rename dialog renames, and the work its OK does: the new name
// (and category) in the editor's data, the write to the instrument where the
// instrument keeps the thing too, and the event that refreshes the views.
namespace Rename
{

struct Target {
    // "BN", "BNSTK", "LL", "SN", "ED", "STKED", "PATCHLL" or "PHAN".
    QString Typex;
    qint64 BankX = 0;
    qint64 ProgX = 0;
    qint64 categX = 0;
};

// The name as typed, untrimmed: stored one byte a character, cut at 20
// characters or padded with spaces. A tag not in the list changes nothing.
void apply(const Target &target, const QString &name);

// The 20-byte form of a name.
QByteArray nameBytes(const QString &name);

} // namespace Rename
