#pragma once

#include <QString>

// The commands on one stored program or stack, and the command menu of a
// program in a bank list.
class Libraries;

namespace ModPop
{

// Program commands: 5 save to a file, 6 load a file into the edit buffer,
// 7 initialise, 8 initialise the edit buffer, 9 rename, 11 send the current
// program, 12 save the edit buffer, 15 load a file into the edit buffer.
// Stack commands: 305 save, 306 load into the slot, 307 initialise, 309
// rename. Other codes do nothing.
void ProgramListMenu(qint64 code, qint64 bank, qint64 slot);

// Pops up the command menu of the program at (bank, slot) and carries out
// the choice: copy, paste, rename, save, load, initialise, find duplicates
// and the stacks that use it.
void ProgBankMenu(Libraries &libraries, const QString &name, qint64 bank, qint64 slot);

// The first 26 categories of the program library; -1 when dismissed.
qint64 SetCategory();

// Shows the program's duplicates in the user banks, or says there are none.
void FindDuplicatesOf(qint64 bank, qint64 slot);

} // namespace ModPop
