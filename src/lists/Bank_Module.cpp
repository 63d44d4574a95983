#include "lists/Bank_Module.h"

#include "base/Dialogs.h"
#include "lists/drag_Class_Prg.h"
#include "model/ModelSend.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "sysex/SysexHooks.h"

namespace Bank_Module
{

qint64 Exch_PBn_A = -1;
qint64 Exch_PPr_A = 0;
qint64 Exch_PBn_B = -1;
qint64 Exch_PPr_B = 0;
std::shared_ptr<VAV_Program> EXCH_PRG_A;
std::shared_ptr<VAV_Program> EXCH_PRG_B;
bool drag_prog_OBJ = false;
bool EXCH_Stack_ENA = false;

namespace
{

bool validSlot(qint64 bank, qint64 program)
{
    return bank >= 0 && bank < Declaration_Module::BankCount && program >= 0 && program <= 127;
}

bool writable(qint64 bank)
{
    return bank <= drag_Class_Prg::LastWritableBank;
}

} // namespace

void Exchange_P_SetSource_A(qint64 bank, qint64 program)
{
    Exch_PBn_A = bank;
    Exch_PPr_A = program;
}

void Exchange_P_SetSource_B(qint64 bank, qint64 program)
{
    Exch_PBn_B = bank;
    Exch_PPr_B = program;
}

bool is_Exchange_Prog_Ready()
{
    if (!validSlot(Exch_PBn_A, Exch_PPr_A) || !validSlot(Exch_PBn_B, Exch_PPr_B))
        return false;
    return !(Exch_PBn_A == Exch_PBn_B && Exch_PPr_A == Exch_PPr_B);
}

bool Exchange_P_Execute()
{
    if (!is_Exchange_Prog_Ready())
        return false;
    const qint64 bankA = Exch_PBn_A, progA = Exch_PPr_A, bankB = Exch_PBn_B, progB = Exch_PPr_B;
    if (!writable(bankA) || !writable(bankB)) {
        Dialogs::message(QStringLiteral("The factory banks cannot be written to the synthesizer."));
        return false;
    }
    const auto a = ProgramSession::current().programAt(bankA, progA);
    const auto b = ProgramSession::current().programAt(bankB, progB);
    // A slot whose image is not whole cannot be written: nothing is swapped.
    if (!a || !b || !a->OK() || !b->OK())
        return false;
    EXCH_PRG_A = std::make_shared<VAV_Program>();
    EXCH_PRG_A->CopyFrom(*a);
    EXCH_PRG_B = std::make_shared<VAV_Program>();
    EXCH_PRG_B->CopyFrom(*b);
    Exch_PBn_A = Exch_PPr_A = Exch_PBn_B = Exch_PPr_B = -1;
    // Told once, before either slot changes. Each write stores a copy into
    // its slot once it has left and refreshes that bank's lists.
    if (!SysexHooks::checkConnection())
        return false;
    if (!ModelSend::Send_Write_Program(*EXCH_PRG_A, bankB, progB, true))
        return false;
    return ModelSend::Send_Write_Program(*EXCH_PRG_B, bankA, progA, true);
}

void reset()
{
    Exch_PBn_A = -1;
    Exch_PPr_A = 0;
    Exch_PBn_B = -1;
    Exch_PPr_B = 0;
    EXCH_PRG_A.reset();
    EXCH_PRG_B.reset();
    drag_prog_OBJ = false;
    EXCH_Stack_ENA = false;
}

} // namespace Bank_Module
