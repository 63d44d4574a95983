#include "model/ModelHooks.h"

namespace ModelHooks
{

static Hooks theHooks;

Hooks &hooks()
{
    return theHooks;
}

void reset()
{
    theHooks = Hooks();
}

} // namespace ModelHooks
