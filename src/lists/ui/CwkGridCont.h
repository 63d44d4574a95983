#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtGlobal>

#include <array>
#include <functional>
#include <vector>

struct DragItem;
class VAV_Program;

// A drawn, scrollable grid of program rows with its own scroll bar. The grid
// keeps no text: each visible cell asks the host for its caption. Each row
// names a program by bank and slot (BN, PR), filled by the list builders.
// Style 0 is a bank grid of eight columns in three lines per row whose rows
// are dragged with a modifier key held; style 1 and the generator layout
// show two columns on one line.
class CwkGridCont : public QWidget
{
    Q_OBJECT
  public:
    static constexpr int MaxCols = 8;

    explicit CwkGridCont(QWidget *parent = nullptr);

    qint64 Rows = 0;
    qint64 Row_Height = 0;
    QColor Color_Grid = QColor(0, 0, 0);
    qint64 Row = -1;
    qint64 Cols = 0;
    std::array<qint64, MaxCols> ColWidth{};
    QColor Color_Back = QColor(0, 0, 0);
    QColor Color_BackSel = QColor(0, 0, 0);
    std::array<QColor, MaxCols> Color_Fore{};
    std::array<QColor, MaxCols> Color_ForeSel{};
    qint64 TopIndex = 0;
    std::array<qint64, MaxCols> TextSizes{};
    qint64 LargeChange = 10;
    qint64 Max = 100;
    qint64 Value = 0;
    bool scrollVisible = false;
    qint64 Style = 1;
    std::array<qint64, MaxCols> TextTops{};
    std::array<qint64, MaxCols> TextLefts{};
    // One entry per row; a list of the user banks can hold all 768 programs.
    std::vector<qint64> BN;
    std::vector<qint64> PR;
    bool drag_OBJ = false;
    bool drag_On = false;

    // --- answered by the host ---
    // The caption of a cell; unset gives blank cells.
    std::function<QString(qint64 row, qint64 column)> GetCaption;
    // True when the host applied a layout itself when the grid opened.
    std::function<bool()> OpenMe;

    void Set_Style(qint64 style);
    void Set_StyleGen();
    // Selects a row (bounded to the rows; negative clears), no event.
    void ListIndex(qint64 row);
    // Clears the selection and scrolls to the top, no event.
    void ResetTopIndex();
    void setTopIndex(qint64 index);
    void SetPosition(qint64 position);
    void Increase(qint64 delta);
    void SetMax();
    qint64 CalculateTop() const;
    qint64 get_Row(qint64 x, qint64 y) const;
    qint64 find_column(qint64 x) const;
    void Increment(qint64 delta);
    // The 128 slots of bank, in order.
    void Populate_Bank(qint64 bank);
    // The programs of the user banks, bank first, whose category is category,
    // whose arpeggiator is on, or whose unison is on.
    void Populate_Cat(qint64 category);
    void Populate_Arp();
    void Populate_Unison();
    // Asks for one of the 26 categories with a pop-up menu and lists it as
    // Populate_Cat does; a dismissed menu changes nothing.
    void Populate_Cat_Menu();
    // The generator's offspring: each kid is copied into the same slot of
    // bank 23 and listed there, so a later generation leaves the list as it
    // is. Before the first generation nothing changes.
    void Populate_FromKids();
    // Repaints the rows that show slot of bank (every row for a negative slot).
    void refreshSlot(qint64 bank, qint64 slot);
    // Starts a row drag of the selected row through the program drag
    // controller; false when there is nothing to drag.
    bool Bank_Drag_start(DragItem &item);
    // The row under x, y, -1 over the scroll strip or below the last row.
    qint64 rowUnder(qint64 x, qint64 y) const;
    // A drag passes over x, y: a bank grid's own row drag takes the row there
    // as its target (none where there is no row). False when the grid does
    // not take the item.
    bool Event_DragOver(qint64 x, qint64 y, const DragItem &item);
    // A drop at x, y: the row under the drop point is the target.
    void Event_DropObject(qint64 x, qint64 y, const DragItem &item);
    // Exchanges the dragged row's program with the target's, both written to
    // the instrument; a drop on its own row or on no row exchanges nothing.
    void Bank_Drag_End(const DragItem &item);
    // The picture of one row, W - 20 wide.
    QImage f_drawRow(qint64 row) const;

  signals:
    void ValueChanged(qint64 row);
    void Pop(qint64 row, qint64 column, qint64 x, qint64 y);
    void Pop_Menu(qint64 row, qint64 column, qint64 x, qint64 y);
    void mouse_DoubleClick();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

  private:
    // Only a bank grid takes drops, and only the program grids' own drag.
    bool takes(const DragItem &item) const;
    void populateWhere(const std::function<bool(const VAV_Program &)> &matches);
    qint64 visible() const;
    bool Scroll_MouseDown(qint64 y);
    void applyLayout(qint64 cols, qint64 rowHeight, const std::array<qint64, MaxCols> &widths,
                     const std::array<qint64, MaxCols> &sizes, const std::array<qint64, MaxCols> &lefts,
                     const std::array<qint64, MaxCols> &tops, const std::array<QRgb, MaxCols> &fore,
                     const std::array<QRgb, MaxCols> &foreSel);
    void RePaint(QPainter &g);
    // The captions of a row, one per column (none past the last row).
    QStringList captions(qint64 row) const;
    QImage drawRow(qint64 row, const QStringList &captions, qreal ratio) const;
    // The picture of a row at the ratio, kept while its captions, selection
    // and size stay those it was drawn with.
    const QImage &keptRow(qint64 row, qreal ratio);
    struct KeptRow {
        QStringList captions;
        bool selected = false;
        QSize size;
        qreal ratio = 0;
        QImage picture;
    };
    std::vector<KeptRow> keptRows_;
    // The layout and colours the kept rows were drawn with.
    QByteArray keptLook_;
    QByteArray look() const;
    QImage noRow_;
    bool opened_ = false;
    qint64 msX_ = 0;
    QImage SLD_;
};

// Connects the grid to the model's events with the grid as the connection's
// context: a changed program repaints the rows that show it.
void listenProgramGrid(CwkGridCont &grid);
