/*
 * Gives the edit mode and layer one access path, whether or not the parameter table exists yet.
 * Each access looks up the control in ParV and falls back to the session's spare values when the
 * entry is null, so callers need not know which one holds the value.
 */
#include "model/ModeControls.h"

#include "model/ProgramSession.h"
#include "model/VAV_Mode_Module.h"
#include "model/Zov_2_Module.h"

namespace ModeControls
{

namespace
{
using Spare = ProgramSession::SpareControl;

CwkVirCont *control(qint64 index)
{
    return ProgramSession::current().ParV[size_t(index)].get();
}

qint64 clampMode(qint64 v)
{
    return qBound(qint64(0), v, qint64(2));
}

// Returns a reference, so the same lookup serves reading and storing; a value written through it
// is not limited.
qint64 &xValue(qint64 index, Spare &spare)
{
    auto *c = control(index);
    return c ? c->xValue : spare.xValue;
}

qint64 &chValue(qint64 index, Spare &spare)
{
    auto *c = control(index);
    return c ? c->chValue : spare.chValue;
}

void setValue(qint64 index, Spare &spare, qint64 v)
{
    if (auto *c = control(index))
        c->setValue(v, false);
    else
        spare.xValue = clampMode(v);
}
} // namespace

qint64 mode()
{
    return clampMode(ProgramSession::current().STACK_SD);
}
qint64 layer()
{
    return xValue(2012, ProgramSession::current().spareLayer);
}
void setMode(qint64 v)
{
    // STACK_SD keeps v unlimited: after setMode(5) it holds 5, while mode() answers 2.
    ProgramSession::current().STACK_SD = v;
    setValue(2010, ProgramSession::current().spareMode, v);
}
void setLayer(qint64 v)
{
    setValue(2012, ProgramSession::current().spareLayer, v);
}
void storeLayer(qint64 v)
{
    xValue(2012, ProgramSession::current().spareLayer) = v;
}
qint64 pendingMode()
{
    return chValue(2010, ProgramSession::current().spareMode);
}
qint64 pendingLayer()
{
    return chValue(2012, ProgramSession::current().spareLayer);
}
void setPendingMode(qint64 v)
{
    chValue(2010, ProgramSession::current().spareMode) = v;
}
void setPendingLayer(qint64 v)
{
    chValue(2012, ProgramSession::current().spareLayer) = v;
}

} // namespace ModeControls
