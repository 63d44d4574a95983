#pragma once

#include <QtGlobal>

// The bank commands of the Stack Manager's menu that work on the stored
// banks alone.
namespace BankCommands
{

// New Bank of the Stack Manager: asks whether to save the bank first
// (Cancel, OK, NO). OK saves it and the bank is cleared only after that save
// wrote its file, so a cancelled or failed save leaves the bank as it was;
// NO clears without saving. Clearing puts fresh stacks of the mode in its
// 128 places; nothing is sent. True when the bank was cleared.
bool newStackBank(bool isSplit, qint64 bank);

} // namespace BankCommands
