/*
 * Fills the current program session with fresh programs and stacks, as edit buffers or as bank
 * places. Both fillers put new objects into the slots, so a pointer taken earlier still refers to
 * the old program.
 */
#include "model/Declaration_Module.h"

#include "base/Dialogs.h"
#include "base/Hook.h"
#include "model/ModelEvents.h"
#include "model/ModelHooks.h"
#include "model/ModelSend.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/STK_Program.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"

namespace Declaration_Module
{

ProgramRef programAt(qint64 bank, qint64 place)
{
    return ProgramSession::current().programAt(bank, place);
}

// --- lifecycle ---

void createEditBuffers()
{
    ProgramSession &session = ProgramSession::current();
    for (qint64 layer = 0; layer < 2; ++layer) {
        auto edit = std::make_shared<VAV_Program>();
        edit->LAYER = layer;
        edit->INITIALIZE();
        session.EVL_EDIT[size_t(layer)] = edit;
        session.STK_EDIT[size_t(layer)] = std::make_shared<STK_Program>(layer);
    }
}

void fillBanks(int first, int last)
{
    ProgramSession &session = ProgramSession::current();
    // Bank numbers outside the range are cut off, so first = -3 starts at bank 0; first above last
    // fills nothing.
    for (int bank = qMax(first, 0); bank <= qMin(last, BankCount - 1); ++bank) {
        for (int place = 0; place < 128; ++place) {
            // Made anew for each place, so that editing one place cannot change another.
            auto program = std::make_shared<VAV_Program>();
            program->INITIALIZE();
            session.OB_PROG[size_t(bank)][size_t(place)] = program;
        }
    }
}

} // namespace Declaration_Module
