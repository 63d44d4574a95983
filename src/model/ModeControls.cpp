#include "model/ModeControls.h"

namespace ModeControls {

namespace {
struct Control
{
    qint64 xValue = 0;
    qint64 chValue = 0;
};
Control modeControl;
Control layerControl;

qint64 clampMode(qint64 v)
{
    return qBound(qint64(0), v, qint64(2));
}
} // namespace

qint64 mode() { return modeControl.xValue; }
qint64 layer() { return layerControl.xValue; }
void setMode(qint64 v) { modeControl.xValue = clampMode(v); }
void setLayer(qint64 v) { layerControl.xValue = clampMode(v); }
void storeLayer(qint64 v) { layerControl.xValue = v; }
qint64 pendingMode() { return modeControl.chValue; }
qint64 pendingLayer() { return layerControl.chValue; }
void setPendingMode(qint64 v) { modeControl.chValue = v; }
void setPendingLayer(qint64 v) { layerControl.chValue = v; }

void reset()
{
    modeControl = Control();
    layerControl = Control();
}

} // namespace ModeControls
