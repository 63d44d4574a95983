#pragma once

#include <QtGlobal>

// Exchanges the programs of two bank slots: slot A's program goes to slot B
// and slot B's to slot A, in the editor's banks and on the instrument (two
// stored-program writes, slot B's first). The program grids record the two
// slots while a row is dragged and ask for the exchange at the drop.
namespace Bank_Module
{

// The slots and the copies are the lists session's (ListsSession).
void Exchange_P_SetSource_A(qint64 bank, qint64 program);
void Exchange_P_SetSource_B(qint64 bank, qint64 program);
// Both slots set, each naming a bank the editor keeps and a program 0..127,
// and not the same slot.
bool is_Exchange_Prog_Ready();
// Exchanges the two slots when ready. Only the user banks live in the
// instrument: a slot in any other bank refuses the exchange with a message
// and changes nothing, so the editor's copy never differs from the
// instrument. Answers whether the exchange was made.
bool Exchange_P_Execute();

} // namespace Bank_Module
