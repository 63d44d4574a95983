#include "stacks/StackHooks.h"

namespace StackHooks
{

namespace
{
Hooks theHooks;
}

Hooks &hooks()
{
    return theHooks;
}

void reset()
{
    AnyHook::clearAll("StackHooks::");
}

} // namespace StackHooks
