#pragma once

#include <QString>
#include <QtGlobal>

// Banks and slots named in the editor's sentences (refusals, questions,
// notes) as its lists name them, so that a text and the list the user looks
// at never count differently: the lists count the program banks from 1 and
// name the user banks "1 VA-Z8" to "6 USER".
namespace BankText
{

// A program bank: "1 VA-Z8" for a user bank; any other bank by its number
// as the lists count it ("8"), since the lists give it no name.
QString programBank(qint64 bank);
// A program slot: the bank as above, then its group and place ("1 VA-Z8: G 1 P 1", "8: G 3 P 5").
QString programSlot(qint64 bank, qint64 slot);
// A count with its noun in the number it takes: "1 program", "2 programs".
QString counted(qint64 n, const QString &one, const QString &many);

} // namespace BankText
