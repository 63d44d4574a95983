#pragma once

#include <QVector>
#include <QtGlobal>

// Which entries of the parameter table each program-panel section shows, in
// the order it draws them and tests them for a mouse hit.
namespace SectionLists
{

// The list of a section kind (1..15) for a layer (0 or 1): layer B adds 512
// to every entry except the keyboard's mode and layer switches, which both
// panels share. Kinds without a list give an empty one.
QVector<qint64> listFor(qint64 kind, qint64 layer);

// The program byte a listed entry shows: the mirrors 5000 and 5001 (and
// their layer-B twins) show bytes 7 and 24; a panel function has none (-1).
qint64 byteOf(qint64 index);

} // namespace SectionLists
