#pragma once

#include <QtGlobal>

class QAbstractItemView;

// What a picture scroll bar needs of the list box linked to it.
namespace ListLink
{

struct Extent {
    qint64 rows = 0;        // row count
    qint64 visibleRows = 0; // trunc(list height / default row height)
};

Extent extent(QAbstractItemView *list);
// Makes row the first visible row.
void scrollTo(QAbstractItemView *list, qint64 row);

} // namespace ListLink
