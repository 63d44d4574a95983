/*
 * Holds the copied groups' slots and flags; reset clears both, so no flag outlives its program.
 */
#include "model/Extra_FunctionsModule.h"

#include "model/VAV_Program.h"

namespace Extra_FunctionsModule
{

std::array<std::shared_ptr<VAV_Program>, GroupSlots> Copy_Group;
std::array<bool, GroupSlots> Copy_OK_GRP = {};

void reset()
{
    Copy_Group.fill(nullptr);
    Copy_OK_GRP.fill(false);
}

} // namespace Extra_FunctionsModule
