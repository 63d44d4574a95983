#pragma once

#include <QColor>
#include <QTreeWidget>
#include <QtGlobal>

class QPainter;

// A list of text rows in several columns dressed as the instrument's display:
// each row on the display picture, amber, white and blue columns, the
// selected row light; black below the last row. The host fills the rows and
// handles their selection itself.
class List_BoxClass : public QTreeWidget
{
    Q_OBJECT
  public:
    static constexpr int RowHeight = 22;

    explicit List_BoxClass(QWidget *parent = nullptr);

    // Raises OpenMe: the host fills the list.
    void Open();
    // Redraws every row; the columns stay as the host set them.
    void RefreshMe();
    // Paints the display picture into a cell of the painter's size.
    void List_CellBack(QPainter &g, int width, int height) const;
    // The text colour of a cell; invalid for a column past the third of a
    // row that is not selected (the list's own colour is used).
    QColor List_CellText(qint64 row, qint64 selectedRow, qint64 column) const;
    // The selected row, -1 for none.
    qint64 selectedRow() const;

  signals:
    void OpenMe();
};
