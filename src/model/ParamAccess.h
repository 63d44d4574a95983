#pragma once

#include <QtGlobal>

// What the program record reads and sets of the parameter table's controls,
// in one place: group and section membership, the range, and the value.
namespace ParamAccess
{

// False for an index that holds no control.
bool exists(qint64 index);
qint64 group(qint64 index);
qint64 section(qint64 index);
// The control's value range applies (a defined or reserved entry).
bool hasRange(qint64 index);
qint64 minOf(qint64 index);
qint64 maxOf(qint64 index);
// The range the program byte of a parameter may hold: the control's own,
// widened by a mirror control that edits the same byte (the filter-type
// switch steps through 0..5, its mirror's menu offers all seven types).
qint64 byteMin(qint64 index);
qint64 byteMax(qint64 index);
// xValue stored as it is (no range limit, no redraw).
void storeValue(qint64 index, qint64 value);
qint64 value(qint64 index);
// CwkVirCont.setValue(value, send): limited to the range; with send the
// change goes on to the parameter-change path.
void setValue(qint64 index, qint64 value, bool send);

} // namespace ParamAccess
