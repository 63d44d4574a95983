/*
 * Measures a linked list in rows and scrolls it to a row.
 */
#include "widgets/ui/ListLink.h"

#include <QAbstractItemView>
#include <QScrollBar>

namespace ListLink
{

Extent extent(QAbstractItemView *list)
{
    Extent e;
    if (!list || !list->model())
        return e;
    e.rows = list->model()->rowCount(list->rootIndex());
    // An empty list gives no usable hint, so the font height stands in.
    int rowHeight = list->sizeHintForRow(0);
    if (rowHeight <= 0)
        rowHeight = list->fontMetrics().height();
    e.visibleRows = rowHeight > 0 ? list->height() / rowHeight : 0;
    return e;
}

void scrollTo(QAbstractItemView *list, qint64 row)
{
    if (!list)
        return;
    // Per-item mode makes the scroll bar's value a row number instead of pixels.
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list->verticalScrollBar()->setValue(int(row));
}

} // namespace ListLink
