#pragma once

#include "tools/GeneratParClass.h"

#include <memory>

// The engines of the two sound-design tools, one each for the run, shared
// by the tool's exclusion panel and the view switching that reads and writes
// the tool's settings file. Each is made on first use, with every block
// zero and Pref_Loaded False, and reads no file by itself.
namespace ToolEngines
{

GeneratParClass &generator();
GeneratParClass &morpher();
// The engine of the morpher (true) or the generator, held by its panel so
// that a panel never outlives the engine it shows.
std::shared_ptr<GeneratParClass> shared(bool morph);
// Forgets both engines; the next use makes fresh ones.
void reset();

} // namespace ToolEngines
