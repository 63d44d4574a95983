#pragma once

#include "model/CwkVirCont.h"
#include "model/ModelHooks.h"

#include <QString>
#include <QVector>

#include <array>
#include <memory>

// The parameter table of the program panels, its NRPN index, and the value
// texts and value menus of every display type.
namespace Zov_2_Module
{

inline constexpr int ParVLast = 6000;
inline constexpr int PampLast = 4096;

// Builds the program session's parameter table (ParV) and its NRPN index
// (PAMP) once at start-up, after the editor zoom is set.
void Load_P12_Parameters();

// The text of a value for a display type; empty where the type has none.
QString SndValDes(qint64 type, qint64 value);
QString ValDes_portMode(qint64 value);
QString ValDes_FilterType(qint64 value);

// The value menu of a display type: values 0, 1, 2 ... up to 100, ending at
// the first value without text; only values inside min..max are offered.
QVector<ModelHooks::MenuItem> ParameterMenuItems(qint64 type, qint64 min = 0, qint64 max = 100);

// Builds the value menu of a display type, pops it up at the
// pointer and returns the chosen value, or -1 when nothing is chosen. Give the
// control's range so that nothing outside it can be chosen. Every caller opens
// the menu at the pointer itself (x and y are 0).
qint64 Menu_Parameter(qint64 type, qint64 x, qint64 y);
qint64 Menu_Parameter(qint64 type, qint64 x, qint64 y, qint64 min, qint64 max);

} // namespace Zov_2_Module
