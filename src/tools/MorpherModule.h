#pragma once

#include <array>
#include <memory>

class VAV_Program;

// The morpher's steps, shared by the panel that sends them and the curve
// graph that draws them.
namespace MorpherModule
{

// Steps 0 to 100 of the last morph computed; all empty before the first.
extern std::array<std::shared_ptr<VAV_Program>, 128> Morphers;

// Empties every step.
void reset();

} // namespace MorpherModule
