#pragma once

// The parameter-group clipboard: one slot per group number 0 to 20. A slot
// holds the whole program that was current when its group was copied; the
// group is picked out when pasting. Lives for the run, never saved; the
// program session holds it (Copy_Group, Copy_OK_GRP).
namespace Extra_FunctionsModule
{

constexpr int GroupSlots = 21;

} // namespace Extra_FunctionsModule
