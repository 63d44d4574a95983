/*
 * Records two bank slots in the lists session and swaps their programs on request. The setters
 * check nothing and may come in either order; is_Exchange_Prog_Ready judges the pair, and
 * Exchange_P_Execute asks it before it does anything else.
 */
#include "lists/Bank_Module.h"

#include "base/Dialogs.h"
#include "lists/ListsSession.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "sysex/ZZZZZ.h"

namespace Bank_Module
{

namespace
{

bool validSlot(qint64 bank, qint64 program)
{
    return bank >= 0 && bank < Declaration_Module::BankCount && program >= 0 && program <= 127;
}

} // namespace

void Exchange_P_SetSource_A(qint64 bank, qint64 program)
{
    ListsSession &s = ListsSession::current();
    s.Exch_PBn_A = bank;
    s.Exch_PPr_A = program;
}

void Exchange_P_SetSource_B(qint64 bank, qint64 program)
{
    ListsSession &s = ListsSession::current();
    s.Exch_PBn_B = bank;
    s.Exch_PPr_B = program;
}

bool is_Exchange_Prog_Ready()
{
    const ListsSession &s = ListsSession::current();
    if (!validSlot(s.Exch_PBn_A, s.Exch_PPr_A) || !validSlot(s.Exch_PBn_B, s.Exch_PPr_B))
        return false;
    // Two slots in one bank are fine as long as the programs differ: bank 0, programs 3 and 4, is
    // ready.
    return !(s.Exch_PBn_A == s.Exch_PBn_B && s.Exch_PPr_A == s.Exch_PPr_B);
}

bool Exchange_P_Execute()
{
    if (!is_Exchange_Prog_Ready())
        return false;
    ListsSession &s = ListsSession::current();
    // Kept in locals because the session's fields are cleared before the swap uses the numbers.
    const qint64 bankA = s.Exch_PBn_A, progA = s.Exch_PPr_A, bankB = s.Exch_PBn_B, progB = s.Exch_PPr_B;
    for (const qint64 bank : {bankA, bankB})
        if (ProgramSession::refusesProgramsIn(bank))
            return false;
    const auto a = ProgramSession::current().programAt(bankA, progA);
    const auto b = ProgramSession::current().programAt(bankB, progB);
    // A slot whose image is not whole cannot be written: nothing is swapped.
    if (!a || !b || !a->OK() || !b->OK())
        return false;
    // The swap works on these copies, so writing one slot cannot disturb the program meant for the
    // other.
    s.EXCH_PRG_A = std::make_shared<VAV_Program>();
    s.EXCH_PRG_A->CopyFrom(*a);
    s.EXCH_PRG_B = std::make_shared<VAV_Program>();
    s.EXCH_PRG_B->CopyFrom(*b);
    // Uses the pair up: a second call finds bank -1 and is not ready. The refusals above return
    // earlier and leave the slots recorded.
    s.Exch_PBn_A = s.Exch_PPr_A = s.Exch_PBn_B = s.Exch_PPr_B = -1;
    // Both slots change once both writes have left; a swap stopped half way
    // keeps both programs and says where.
    return ZZZZZ::Swap_Programs(*s.EXCH_PRG_A, bankA, progA, *s.EXCH_PRG_B, bankB, progB);
}

} // namespace Bank_Module
