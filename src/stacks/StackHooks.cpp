/*
 * Looks up the installed session on each call, so nothing is cached here.
 */
#include "stacks/StackHooks.h"

#include "stacks/StackSession.h"

namespace StackHooks
{

Hooks &hooks()
{
    return StackSession::current().hooks;
}

} // namespace StackHooks
