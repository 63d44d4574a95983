#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

// The list of the Filter Templates window: one drawn row of 46 pixels per
// template (number, name, category), its own picture scroll bar, the
// selected row, and the operations that append, delete and clear templates.
// It never reads a template itself: the host gives every cell's text.
class FltGridCont : public QWidget
{
    Q_OBJECT
  public:
    explicit FltGridCont(QWidget *parent = nullptr);

    qint64 Rows = 0;
    qint64 Row = -1;
    qint64 Row_Height = 0;
    QImage PPP;
    qint64 msX = 0;

    // Answered by the host; unset gives empty cells.
    std::function<QString(qint64 row, qint64 column)> GetCaption;

    void Set_Style();
    qint64 find_column(qint64 x) const;
    // Selects a row (held within the rows; negative clears), no event.
    void ListIndex(qint64 row);
    void FltTemp_Reset();
    // Shown with every template as a row while there is one; hidden otherwise.
    using QWidget::setVisible;
    void setVisible();
    // Appends a template holding its own copy of mb; the host shows it with setVisible.
    void FltTemp_Add(const QByteArray &mb);
    // Deletes the selected template; the following ones move up a row.
    void FltTemp_Delete();
    void reDraw(bool erase = false);
    QImage f_drawRow(qint64 row) const;
    // The scroll state, public for the host and for tests.
    qint64 TopIndex = 0;
    qint64 Value = 0;
    qint64 Max = 100;
    bool scrollVisible = false;
    void SetMax();
    void SetPosition(qint64 v, bool redraw);
    void Increment(qint64 step);

  signals:
    void ValueChanged(qint64 row);
    void Pop_Menu(qint64 row, qint64 column, qint64 x, qint64 y);

  protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    qint64 visibleRows() const;
    qint64 CalculateTop() const;
    void Increase(qint64 n);
    void setTopIndex(qint64 n);
    bool Scroll_MouseDown(qint64 y);
    void Paint_Scroll(QPainter &g);

    static constexpr int ColumnCount = 6;
    qint64 Cols = 4;
    qint64 LargeChange = 10;
    std::array<qint64, ColumnCount> ColWidth{};
    std::array<qint64, ColumnCount> TextSizes{};
    std::array<qint64, ColumnCount> TextLefts{};
    std::array<qint64, ColumnCount> TextTops{};
    std::array<QColor, ColumnCount> Color_Fore{};
    std::array<QColor, ColumnCount> Color_ForeSel{};
    QColor Color_Back = QColor::fromRgb(0x000000);
    QColor Color_BackSel = QColor::fromRgb(0x4E4E4E);
    QColor Color_Grid = QColor::fromRgb(0x7C7C7C);
    bool styled_ = false;
    bool thumbHeld_ = false;
};
