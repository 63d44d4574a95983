#pragma once

#include "tools/GeneratParClass.h"

// The engines of the two sound-design tools, one each for the run. Their
// exclusion panels will own them once the tool panels are built; until then
// they live here so that the view switching can read and write the tools'
// settings files as it must. Each is made on first use, with every block
// zero and Pref_Loaded False, and reads no file by itself.
namespace ToolEngines
{

GeneratParClass &generator();
GeneratParClass &morpher();
// Forgets both engines; the next use makes fresh ones.
void reset();

} // namespace ToolEngines
