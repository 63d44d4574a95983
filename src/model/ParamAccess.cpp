#include "model/ParamAccess.h"

#include "model/Zov_2_Module.h"

#include <algorithm>

namespace ParamAccess
{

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

// The mirror control standing for parameter index, or null.
static CwkVirCont *mirrorOf(qint64 index)
{
    const qint64 base = index >= 512 && index < 1024 ? 512 : 0;
    switch (index - base) {
    case 7:
        return entry(base + 5000);
    case 24:
        return entry(base + 5001);
    default:
        return nullptr;
    }
}

qint64 byteMin(qint64 index)
{
    const auto *m = mirrorOf(index);
    return m && m->Min <= m->Max ? std::min(minOf(index), m->Min) : minOf(index);
}

qint64 byteMax(qint64 index)
{
    const auto *m = mirrorOf(index);
    return m && m->Min <= m->Max ? std::max(maxOf(index), m->Max) : maxOf(index);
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
