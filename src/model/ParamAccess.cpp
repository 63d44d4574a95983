/*
 * Reads and writes the parameter entries of the current ProgramSession by index. Each lookup goes
 * through entry(), so an index out of range or an empty slot reads as a default and is skipped on
 * writing. Layer B lies 512 above layer A, and the mirrors of bytes 7 and 24 widen the byte limits
 * and make show() update both controls.
 */
#include "model/ParamAccess.h"

#include "model/ModelEvents.h"
#include "model/ProgramSession.h"
#include "model/Zov_2_Module.h"

#include <algorithm>

namespace ParamAccess
{

static CwkVirCont *entry(qint64 index)
{
    if (index < 0 || index > Zov_2_Module::ParVLast)
        return nullptr;
    return ProgramSession::current().ParV[size_t(index)].get();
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

qint64 mirrorOf(qint64 index)
{
    // For 536 the base is 512 and the rest 24, so the mirror is 512 + 5001 = 5513.
    const qint64 base = index >= 512 && index < 1024 ? 512 : 0;
    switch (index - base) {
    case 7:
        return base + 5000;
    case 24:
        return base + 5001;
    default:
        return -1;
    }
}

qint64 mirroredParameter(qint64 mirror)
{
    const qint64 base = mirror >= 5512 ? 512 : 0;
    switch (mirror - base) {
    case 5000:
        return base + 7;
    case 5001:
        return base + 24;
    default:
        return -1;
    }
}

bool onPanel(qint64 index)
{
    const qint64 s = section(index);
    return s >= 1 && s <= 14;
}

// The mirror control standing for parameter index, or null.
static CwkVirCont *mirrorEntry(qint64 index)
{
    // A parameter without a mirror passes -1 on, which entry() turns into null.
    return entry(mirrorOf(index));
}

qint64 byteMin(qint64 index)
{
    const auto *m = mirrorEntry(index);
    return m && m->Min <= m->Max ? std::min(minOf(index), m->Min) : minOf(index);
}

qint64 byteMax(qint64 index)
{
    const auto *m = mirrorEntry(index);
    // For 24 the switch ends at 5 and its mirror 5001 at 6, so the byte may reach 6.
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

qint64 limit(qint64 index, qint64 value)
{
    // hasRange() is asked first so that qBound gets a minimum no higher than the maximum; widening
    // by a mirror cannot reverse the two.
    return hasRange(index) ? qBound(byteMin(index), value, byteMax(index)) : value;
}

void take(qint64 index, qint64 value)
{
    CwkVirCont *c = entry(index);
    if (!c)
        return;
    if (hasRange(index))
        c->takeValue(value);
    else
        c->xValue = value;
}

void show(qint64 index, qint64 value)
{
    auto &events = ModelEvents::instance();
    for (const qint64 shown : {mirrorOf(index), index}) {
        CwkVirCont *c = entry(shown);
        if (!c)
            continue;
        // Stored before the signal, which carries what the entry kept rather than the value asked
        // for.
        take(shown, value);
        // Bytes no panel section shows are stored without an announcement.
        if (onPanel(shown))
            emit events.parameterChanged(int(shown), c->xValue);
    }
}

} // namespace ParamAccess
