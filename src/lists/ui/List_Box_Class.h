#pragma once

#include "lists/drag_Class_Stk.h"

#include <QImage>
#include <QListWidget>
#include <QSize>
#include <QtGlobal>

#include <array>
#include <functional>
#include <vector>

class QPainter;
class QStyle;
class VAV_Program;

// The list whose rows stand for programs or stacks. Its host answers which
// bank and program a row stands for (or the list's own BANK and PROG records
// do, for rows it filled itself) and paints every cell; the list turns
// clicks into a selection (ACTION), a command menu (Pop_Menu) or a category
// menu (Pop_Cat, the lower right corner of a row), and carries row drags as
// a tag text only.
class List_Box_Class : public QListWidget
{
    Q_OBJECT
  public:
    explicit List_Box_Class(QWidget *parent = nullptr);

    // Index of the list in its host's control array.
    qint64 Index = -1;

    // --- answered by the host ---
    std::function<qint64(qint64 row)> get_BankNo;
    std::function<qint64(qint64 row)> get_ProgNo;
    // Paints a cell into g, whose device is the cell (row, column); true when
    // it drew. Rows at or beyond the row count stand for the empty area.
    std::function<bool(QPainter &g, qint64 row, qint64 column)> CellBackgroundPaint;
    std::function<bool(QPainter &g, qint64 row, qint64 column, qint64 x, qint64 y)> CellTextPaint;
    // For a host that paints every pixel of its rows and nothing outside
    // them: cells are painted straight into the list, g's origin at the
    // cell's top left, in place of CellBackgroundPaint. The row past the
    // last stands for the empty area below the rows.
    using CellPainter = std::function<bool(QPainter &g, qint64 row, qint64 column, const QSize &cell)>;
    void setCellPaint(CellPainter paint);
    const CellPainter &cellPaint() const { return cellPaint_; }
    // A row drag starts: fills the item; false refuses the drag.
    std::function<bool(DragItem &item, qint64 row)> DragRow;
    // The picture that follows the pointer during a drag.
    std::function<QImage(const DragItem &item)> DragPicture;
    // A drag moves over the list at x, y (list coordinates).
    std::function<bool(qint64 x, qint64 y, const DragItem &item)> DragOver;
    std::function<void(const DragItem &item)> DropObject;
    // A file dragged from the desktop is dropped on the list: its local
    // path. Unset, the list takes no files.
    std::function<void(const QString &path)> DropFile;

    // The bank and program of each row the list filled itself (Add_Row and
    // the populate operations).
    std::vector<qint64> BANK;
    std::vector<qint64> PROG;

    // Takes the program lists' row height of the current view mode, then
    // raises OpenMe.
    void Open();
    // Takes the row height of a view mode (0 expanded, 1 names only, any
    // other names and categories) and redraws.
    void Change_View(qint64 mode);
    // From now on switches with every change of the view mode.
    void followViewMode();
    // Appends a row standing for (bank, prog).
    void Add_Row(qint64 bank, qint64 prog);
    // Replace every row: the 128 slots of a bank; or, in bank and slot
    // order, the programs of the six user banks in a category, with the
    // arpeggiator on, or in unison.
    void Populate_Bank(qint64 bank);
    void Populate_Cat(qint64 category);
    void Populate_Arp();
    void Populate_Unison();
    qint64 DefaultRowHeight() const { return defaultRowHeight_; }
    void setDefaultRowHeight(qint64 height);
    // Makes the list hold rows empty rows.
    void setRowCount(qint64 rows);
    // The selected row, -1 for none.
    qint64 ListIndex() const;
    // Selects a row (-1: none) without raising ACTION, then redraws.
    void setListindex(qint64 row);
    // Selects a row as the user does: a move to another row raises ACTION.
    void selectRow(qint64 row);
    // Redraws every row from its host's data.
    void RefreshMe();
    // Redraws one row; a row the list does not hold redraws nothing.
    void RefreshRow(qint64 row);
    // The row at x, y of the list, -1 for none.
    qint64 RowFromXY(qint64 x, qint64 y) const;
    // What a press at x, y of the list does before the list's own handling;
    // true when a menu took the click.
    bool Press(qint64 x, qint64 y, bool contextual);

  signals:
    void OpenMe();
    void ACTION(qint64 bank, qint64 prog);
    void Pop_Menu(qint64 bank, qint64 prog, qint64 x, qint64 y);
    void Pop_Cat(qint64 bank, qint64 prog, qint64 x, qint64 y);

  protected:
    // True while setListindex selects a row without acting on it.
    bool selectedQuietly() const { return blocked_; }
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

  private:
    void selectionMoved();
    // For a list whose host paints its rows: the ring around them (the
    // frame on the list's background) copied from pictures of its four
    // sides kept for its look. Down a tall list at 2x the frame's sides are
    // thousands of short spans, drawn anew on every paint otherwise.
    // False where it cannot be copied pixel for pixel; nothing is painted then.
    bool paintRing();
    const QImage &ringSide(size_t which, const QRect &band, const QPainter &p, int ratio);

    // Everything a side of the ring is drawn from.
    struct RingLook {
        QSize list;
        QRect band;
        int ratio = 0;
        qreal deviceRatio = 0;
        const QStyle *style = nullptr;
        qint64 palette = 0;
        int colourGroup = 0;
        int backgroundRole = 0;
        uint state = 0;
        int direction = 0;
        int lineWidth = 0;
        int midLineWidth = 0;
        int frameShape = 0;
        uint features = 0;
        bool operator==(const RingLook &) const = default;
    };
    struct RingSide {
        RingLook look;
        QImage picture;
    };
    std::array<RingSide, 4> ringSides_;
    void populate(const std::function<bool(const VAV_Program &)> &wanted);

    CellPainter cellPaint_;
    qint64 defaultRowHeight_ = 20;
    bool blocked_ = false;
    qint64 lastRow_ = -1;
};
