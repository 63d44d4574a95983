#pragma once

#include <QString>

// The user program banks as plain text, for reading and the clipboard.
namespace BankListing
{

// The line end of text handed to text areas and the clipboard.
QString lineEnd();

// "1 VA-Z8" and so on, an empty line, then the 128 programs: with numbers
// the group and place first, then the 20-character name, then with
// categories the category name of a program filed under one.
QString PrintBank(qint64 bank, bool numbers, bool categories);
// The six banks, each followed by two more line ends.
QString allBanks(bool numbers, bool categories);

} // namespace BankListing
