#pragma once

#include <QtGlobal>

// The two mode controls of the panels, ParV(2010) (edit mode 0-2) and
// ParV(2012) (edit layer 0-2). The mode itself is the program session's STACK_SD;
// control 2010 shows it. The layer queries read control 2012. Before the
// parameter table is built a spare pair of values stands in.
namespace ModeControls
{

// The mode as control 2010 shows it: STACK_SD limited to 0..2.
qint64 mode();
qint64 layer();
// Sets the mode (STACK_SD) and shows it: setValue(v, False), the control
// takes v limited to 0..2.
void setMode(qint64 v);
void setLayer(qint64 v);
// The layer value stored as it is, without the control's redraw.
void storeLayer(qint64 v);
// The pending values (chValue) a received controller parks for the main window's timers.
qint64 pendingMode();
qint64 pendingLayer();
void setPendingMode(qint64 v);
void setPendingLayer(qint64 v);

} // namespace ModeControls
