/*
 * Brings the current session to its starting state in a fixed order: parameter table, global
 * settings, edit buffers, then the program banks 0 to 19 and the stack banks.
 */
#include "model/ModelState.h"

#include "model/Global_Module.h"
#include "model/ModelSend.h"
#include "model/ProgramSession.h"
#include "model/Stack_Module.h"
#include "model/Zov_2_Module.h"
#include "model/newStackModule.h"

namespace ModelState
{

void startUp()
{
    Zov_2_Module::Load_P12_Parameters();
    Global_Module::ConstructGlobal();
    ProgramSession::current().LIVEEDIT = true;
    ProgramSession::current().createEditBuffers();
    ProgramSession::current().fillBanks(0, 19);
    newStackModule::fillBanks();
}

} // namespace ModelState
