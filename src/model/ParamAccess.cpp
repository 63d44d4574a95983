#include "model/ParamAccess.h"

#include "model/Zov_2_Module.h"

namespace ParamAccess {

static CwkVirCont *entry(qint64 index)
{
    if (index < 0 || index > Zov_2_Module::ParVLast)
        return nullptr;
    return Zov_2_Module::ParV[size_t(index)].get();
}

bool exists(qint64 index)
{
    return entry(index) != nullptr;
}

qint64 group(qint64 index)
{
    const auto *c = entry(index);
    return c ? c->Group : 0;
}

qint64 section(qint64 index)
{
    const auto *c = entry(index);
    return c ? c->Section : 0;
}

bool hasRange(qint64 index)
{
    // Drawn controls and the reserved name and category entries carry a
    // range; entries nothing defines keep the empty one and are left alone.
    const auto *c = entry(index);
    return c && (c->CntType >= 0 || !c->Label.isEmpty()) && c->Min <= c->Max;
}

qint64 minOf(qint64 index)
{
    const auto *c = entry(index);
    return c ? c->Min : 0;
}

qint64 maxOf(qint64 index)
{
    const auto *c = entry(index);
    return c ? c->Max : 0;
}

void storeValue(qint64 index, qint64 value)
{
    if (auto *c = entry(index))
        c->xValue = value;
}

qint64 value(qint64 index)
{
    const auto *c = entry(index);
    return c ? c->xValue : -1;
}

void setValue(qint64 index, qint64 value, bool send)
{
    if (auto *c = entry(index))
        c->setValue(value, send);
}

} // namespace ParamAccess
