/*
 * Holds the single set of hooks shared by installers and callers.
 */
#include "model/ModelHooks.h"

#include "base/Hook.h"

namespace ModelHooks
{

namespace
{
Hooks theHooks;
}

Hooks &hooks()
{
    return theHooks;
}

QString categoryLabel(qint64 n)
{
    return theHooks.categoryLabel(n);
}

} // namespace ModelHooks
