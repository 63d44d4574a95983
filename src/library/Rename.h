#pragma once

#include <QString>
#include <QtGlobal>

class Libraries;
class PhantomClass;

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
    // Where a library entry ("LL", "PATCHLL") or a snapshot ("SN") lives;
    // without it those targets change nothing.
    Libraries *libraries = nullptr;
    // The store whose work program a "PHAN" rename names.
    PhantomClass *phantoms = nullptr;
};

// The longest name the instrument stores.
inline constexpr int NameLength = 20;

// What the instrument's name bytes can hold of a typed name: its printable
// ASCII characters (space to '~'), at most 20 of them. Letters outside that
// set are left out rather than stored as '?'.
QString storableName(const QString &typed);

// The name as typed, untrimmed, as storableName keeps it: stored one byte a
// character, padded with spaces. A tag not in the list changes nothing.
void apply(const Target &target, const QString &name);

// The 20-byte form of a name.
QByteArray nameBytes(const QString &name);

} // namespace Rename
