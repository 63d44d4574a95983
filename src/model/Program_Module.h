#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

// The current bank and program of each edit buffer, the bank-receive flag,
// and the helpers that redraw bank lists and name displays.
namespace Program_Module {

// OB_PROG bank of the program in EVL_EDIT(0) and EVL_EDIT(1).
extern std::array<qint64, 2> Cur_SBn;
// Place 0-127 in that bank.
extern std::array<qint64, 2> Cur_SPr;
// A bank receive started from the "Receive" window is running.
extern bool Receive_ON;

// Redraws the lists that show that program bank.
void UpdateProgramBanks(qint64 bank);
// Redraws the lists that show that stack bank of the current stack mode.
void UpdateStackBanks(qint64 bank);
// Shows a program on the name display and programmer section of a layer panel (layer not 0: B).
void set_Name_LCD(qint64 layer, const QString &name, const QString &category, qint64 bank, qint64 place);
// Shows a stack on the stack panel's display and programmer section.
void set_Name_Stack_LCD(const QString &name, const QString &category, qint64 place);
// A pop-up of the texts at screen x, y: "-" is a separator, an empty text is
// left out; the result is the chosen entry's index in items, or -1.
qint64 PopMenu(const QStringList &items, qint64 x, qint64 y);

// Applies the program selection last received from the instrument (recBank,
// recProg) to the edit layer in use. A bank or place outside the program
// banks, or an empty place, is ignored: false and nothing changed.
bool apply_Received_Program();

void reset();

} // namespace Program_Module
