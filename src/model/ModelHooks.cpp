#include "model/ModelHooks.h"

#include "base/Hook.h"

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

QString categoryLabel(qint64 n)
{
    return askHook("ModelHooks::categoryLabel", theHooks.categoryLabel, QString(), n);
}

} // namespace ModelHooks
