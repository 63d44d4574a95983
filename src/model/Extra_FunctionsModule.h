#pragma once

#include <array>
#include <memory>

class VAV_Program;

// The parameter-group clipboard: one slot per group number 0 to 20. A slot
// holds the whole program that was current when its group was copied; the
// group is picked out when pasting. Lives for the run, never saved.
namespace Extra_FunctionsModule
{

constexpr int GroupSlots = 21;
extern std::array<std::shared_ptr<VAV_Program>, GroupSlots> Copy_Group;
extern std::array<bool, GroupSlots> Copy_OK_GRP;

void reset();

} // namespace Extra_FunctionsModule
