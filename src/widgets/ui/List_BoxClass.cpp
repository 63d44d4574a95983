/*
 * Shows a tree widget as a flat list whose cells are painted wholly by its own delegate. For each
 * cell the delegate calls back into the list for the background and then the text colour, which
 * depends on the column and on the current selection. The delegate also fixes the row height.
 */
#include "widgets/ui/List_BoxClass.h"

#include "model/ui/ProgramRows.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace
{

class DisplayCell : public QStyledItemDelegate
{
  public:
    // The list is passed as the parent too, so it owns the delegate and list_ stays valid as long
    // as the delegate is used.
    explicit DisplayCell(List_BoxClass *list) : QStyledItemDelegate(list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), List_BoxClass::RowHeight);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect cell = option.rect;
        painter->save();
        painter->translate(cell.topLeft());
        // Keeps the background and long texts inside the cell; save and restore stop the clip and
        // the shift from reaching the next cell.
        painter->setClipRect(QRect(0, 0, cell.width(), cell.height()));
        list_->List_CellBack(*painter, cell.width(), cell.height());
        const QColor colour = list_->List_CellText(index.row(), list_->selectedRow(), index.column());
        // Columns past the third give an invalid colour and fall back to the palette's text
        // colour, which the constructor sets to white.
        painter->setPen(colour.isValid() ? colour : option.palette.color(QPalette::Text));
        painter->setFont(list_->font());
        painter->drawText(QRect(4, 0, cell.width() - 8, cell.height()), Qt::AlignVCenter | Qt::AlignLeft,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

  private:
    List_BoxClass *list_;
};

} // namespace

List_BoxClass::List_BoxClass(QWidget *parent) : QTreeWidget(parent)
{
    setItemDelegate(new DisplayCell(this));
    setRootIsDecorated(false);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::Box);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::Text, Qt::white);
    setPalette(p);
    QFont f = font();
    f.setPixelSize(12);
    setFont(f);
    // Every cell is the delegate's; a selection changes only the text colour.
    setStyleSheet(QStringLiteral("QTreeView::item:selected { background: transparent; }"));
}

void List_BoxClass::Open()
{
    emit OpenMe();
}

void List_BoxClass::RefreshMe()
{
    // An item view paints its rows on the viewport, so the update has to be asked of that widget.
    viewport()->update();
}

void List_BoxClass::List_CellBack(QPainter &g, int width, int height) const
{
    const QImage face = ProgramRows::rowPicture(QStringLiteral("MoLCD"), height);
    // At most the left 240 pixels of the picture are used, scaled to the cell's width.
    g.drawImage(QRect(0, 0, width, height), face, QRect(0, 0, qMin(240, face.width()), height));
}

QColor List_BoxClass::List_CellText(qint64 row, qint64 selectedRow, qint64 column) const
{
    // Tested before the columns, so a selected row has one colour throughout. With nothing
    // selected, selectedRow is -1 and matches no row.
    if (row == selectedRow)
        return QColor(0xFFFFEE);
    switch (column) {
    case 0:
        return QColor(0xD3A412);
    case 1:
        return QColor(0xFFFFFF);
    case 2:
        return QColor(0x6098D7);
    default:
        return QColor();
    }
}

qint64 List_BoxClass::selectedRow() const
{
    const QList<QTreeWidgetItem *> rows = selectedItems();
    return rows.isEmpty() ? -1 : indexOfTopLevelItem(rows.front());
}
