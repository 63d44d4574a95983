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

// The mirror rule: bytes 7 (filter type) and 24 of each layer have a second
// control on another section, 5000 and 5001 (5512 and 5513 for layer B).
// The mirror of a parameter, or -1.
qint64 mirrorOf(qint64 index);
// The parameter a mirror stands for, or -1 for an index that is no mirror.
qint64 mirroredParameter(qint64 mirror);
// A panel section of a layer (1 to 14) shows the entry.
bool onPanel(qint64 index);

// The limit rule: a value for parameter index's program byte, inside the
// range the byte may hold when the parameter has one.
qint64 limit(qint64 index, qint64 value);
// The one writer of a shown value: the entry of a program byte takes the
// value as its control shows it (limited, with its value text; the panel
// paints it), an entry without a range holds it as it is.
void take(qint64 index, qint64 value);
// take() for a parameter and its mirror, each one a panel shows announced
// (ModelEvents::parameterChanged), the mirror first.
void show(qint64 index, qint64 value);

} // namespace ParamAccess
