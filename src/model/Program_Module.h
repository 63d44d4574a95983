#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// What the name displays show.
namespace Program_Module
{

// What a panel's name display and programmer section show: the edit
// buffer's name and category, and its bank and place as text and numbers.
struct NameDisplay {
    QString name;
    QString category;
    QString position;
    qint64 bank = 0;
    qint64 place = 0;
};
// Panel 0 layer A, 1 layer B, 2 the stack panel (the current stack mode's
// edit buffer, bank and stack).
NameDisplay NameLCD(int panel);
// A pop-up of the texts at screen x, y: "-" is a separator, an empty text is
// left out; the result is the chosen entry's index in items, or -1.
qint64 PopMenu(const QStringList &items, qint64 x, qint64 y);

// Applies the program selection received from the instrument (bank select
// and program change) to the edit layer in use. A bank or place outside the program
// banks, or an empty place, is ignored: false and nothing changed.
bool apply_Received_Program(qint64 bank, qint64 program);

} // namespace Program_Module
