/*
 * Defines the one shared step array and empties it.
 */
#include "tools/MorpherModule.h"

#include "model/VAV_Program.h"

namespace MorpherModule
{

std::array<std::shared_ptr<VAV_Program>, 128> Morphers;

void reset()
{
    // Programs with another owner outlive this.
    Morphers.fill(nullptr);
}

} // namespace MorpherModule
