#include "model/ModelState.h"

#include "keyboard/Key_Piano_Module.h"
#include "library/Patch_Man_Module.h"
#include "model/Declaration_Module.h"
#include "model/Declarations.h"
#include "model/Extra_FunctionsModule.h"
#include "model/InitialProgram.h"
#include "model/ModelHooks.h"
#include "model/ModelSend.h"
#include "model/Program_Module.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"

namespace ModelState {

void reset()
{
    Declarations::reset();
    Declaration_Module::reset();
    newStackModule::reset();
    Program_Module::reset();
    VAV_Mode_Module::reset();
    Extra_FunctionsModule::reset();
    ModelHooks::reset();
    ModelSend::reset();
    InitialProgram::reset();
    Patch_Man_Module::reset();
    Key_Piano_Module::reset();
}

void startUp()
{
    Declaration_Module::LIVEEDIT = true;
    Declaration_Module::createEditBuffers();
    Declaration_Module::fillBanks(0, 19);
    newStackModule::fillBanks();
}

} // namespace ModelState
