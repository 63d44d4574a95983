/*
 * Keeps one set of hooks for the program and clears them by their shared name prefix.
 */
#include "tools/ToolHooks.h"

namespace ToolHooks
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
    AnyHook::clearAll("ToolHooks::");
}

} // namespace ToolHooks
