#pragma once

#include <QtGlobal>

// The bank commands of the Program Bank Manager's and the Stack Manager's
// menus that work on the stored banks alone.
namespace BankCommands
{

// New Bank of the Program Bank Manager: asks whether to save the bank first
// (Cancel, OK, NO). OK saves it with the bank's name, " Bank " and its
// number as the suggested name; the bank is cleared only after that save
// wrote its file, so a cancelled or failed save leaves the bank as it was.
// NO clears without saving. Clearing puts an initial program into each of
// the 128 places; nothing is sent. True when the bank was cleared.
bool newProgramBank(qint64 bank);
// The same for a stack bank of the current stack mode: fresh stacks of
// that mode in its 128 places.
bool newStackBank(bool isSplit, qint64 bank);

// Initialize of the Program Bank Manager: an initial program in the place,
// written to the same place of the instrument. False outside the banks.
bool initializeProgram(qint64 bank, qint64 place);

} // namespace BankCommands
