#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The two finders of a bank list's program menu: which programs of the six
// user banks hold the same image as one program, and which stacks of the
// first split or double bank use it as a layer.
namespace ModPop
{

// The lines of the last stack-assignment search (AssignedText) are the
// search session's (SearchSession); every search replaces them.

// True when b holds a's bytes over a's whole length. Images of different
// lengths are never equal (a shorter b cannot hold a).
bool ComperMM(const QByteArray &a, const QByteArray &b);

struct Duplicates {
    // Bank name, place and the program's trimmed name, ending in a blank.
    QString heading;
    // One line for each other program of banks 0 to 5 with the same image,
    // bank by bank, place by place.
    QStringList lines;
};
Duplicates duplicatesOf(qint64 bank, qint64 slot);

// Searches the first split bank in split mode, otherwise the first double
// bank, for stacks whose lower or upper layer is (bank, slot); replaces
// AssignedText and answers "(n)" with the number of hits, or "( - )".
QString FindStackAssignment(qint64 bank, qint64 slot);

} // namespace ModPop
