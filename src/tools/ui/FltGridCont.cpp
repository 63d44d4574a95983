/*
 * Draws the template list and its own scroll bar, and turns mouse, wheel and keys into a selection
 * or a scroll position. Templates live in FilesSession and are changed through Seq_Module; the
 * widget holds a row count, the selected Row and the first row shown, and asks GetCaption for each
 * text while painting. Value is the scroll bar's position and TopIndex the row drawn first;
 * SetPosition moves both together. Rows is a copy of the session's count, so setVisible has to
 * follow a change to the list. Set_Style must run before the count is read, because it zeroes
 * Rows.
 */
#include "tools/ui/FltGridCont.h"

#include "base/ui/BundlePictures.h"
#include "files/FilesSession.h"
#include "files/Seq_Module.h"
#include "model/ModelEvents.h"
#include "model/VAV_Program.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

FltGridCont::FltGridCont(QWidget *parent) : QWidget(parent)
{
    // Focus comes by click, so the arrow keys work once the list has been pressed.
    setFocusPolicy(Qt::ClickFocus);
    // Moves are needed without a button held: wheelEvent decides by the last msX whether the
    // pointer is over the scroll bar.
    setMouseTracking(true);
}

void FltGridCont::showEvent(QShowEvent *event)
{
    // Styling again would set Rows back to 0 and blank a filled list, so it is done here only if
    // the host has not done it already.
    if (!styled_)
        Set_Style();
    QWidget::showEvent(event);
}

void FltGridCont::Set_Style()
{
    styled_ = true;
    Cols = 4;
    Rows = 0;
    Row_Height = 46;
    // These widths serve only find_column. The texts are placed by TextLefts and TextTops, which
    // stack number, name and category within one row.
    ColWidth = {40, 140, 140, 20, 20, 0};
    TextSizes = {12, 12, 11, 10, 10, 0};
    TextLefts = {6, 6, 100, 180, 180, 0};
    TextTops = {13, 27, 41, 17, 32, 0};
    const QRgb fore[] = {0xEFEFEF, 0xEFEFEF, 0x61D0DA, 0xF0D6B3, 0xF0D6B3};
    const QRgb foreSel[] = {0xFFFFFF, 0xFFFFFF, 0x61D0DA, 0xFFFFFF, 0xFFFFFF};
    for (int i = 0; i < 5; ++i) {
        Color_Fore[size_t(i)] = QColor::fromRgb(fore[i]);
        Color_ForeSel[size_t(i)] = QColor::fromRgb(foreSel[i]);
    }
    Color_BackSel = QColor::fromRgb(0x4E4E4E);
    Color_Grid = QColor::fromRgb(0x7C7C7C);
}

qint64 FltGridCont::visibleRows() const
{
    // Counts whole rows only: 244 pixels at 46 a row give 5. Before Set_Style the row height is 0
    // and so is the result.
    return Row_Height > 0 ? qint64(double(height()) / double(Row_Height)) : 0;
}

qint64 FltGridCont::find_column(qint64 x) const
{
    // Adds up widths until x falls inside one: x = 200 passes 40 and 180 and stops at 320, so
    // column 2. Anything beyond the last edge counts as the last column.
    qint64 sum = 0;
    for (qint64 i = 0; i <= Cols; ++i) {
        sum += ColWidth[size_t(i)];
        if (x < sum)
            return i;
    }
    return Cols;
}

void FltGridCont::ListIndex(qint64 row)
{
    // With 5 rows, 9 becomes 4 and any negative number becomes -1. In an empty list 0 also becomes
    // -1, that is, no selection.
    Row = row > Rows - 1 ? Rows - 1 : (row < 0 ? -1 : row);
    reDraw(false);
}

void FltGridCont::FltTemp_Add(const QByteArray &mb)
{
    // Takes the count as it stands before the append; setVisible reads it again afterwards.
    Rows = FilesSession::current().FLT_COL_count;
    Seq_Module::FltTemp_Add(mb);
    emit ModelEvents::instance().filterTemplatesChanged();
}

void FltGridCont::FltTemp_Delete()
{
    // Row keeps its number after a delete, so it then points at the template that moved up into
    // its place.
    if (!Seq_Module::FltTemp_Delete(Row))
        return;
    emit ModelEvents::instance().filterTemplatesChanged();
    setVisible();
}

void FltGridCont::FltTemp_Reset()
{
    Seq_Module::FltTemp_Reset();
    Rows = 0;
    emit ModelEvents::instance().filterTemplatesChanged();
    setVisible();
}

void FltGridCont::setVisible()
{
    if (FilesSession::current().FLT_COL_count > 0) {
        // Shown before Rows is set, since a first show may run Set_Style, which zeroes Rows.
        show();
        Rows = FilesSession::current().FLT_COL_count;
        reDraw(false);
    } else
        hide();
}

void FltGridCont::reDraw(bool)
{
    // Only schedules a paint, so several calls in one event cost a single repaint. The argument is
    // ignored.
    update();
}

QImage FltGridCont::f_drawRow(qint64 r) const
{
    // The 20 pixels at the right are left to the scroll bar; mousePressEvent and wheelEvent use
    // the same margin.
    const int w = std::max(1, width() - 20);
    const int rh = int(std::max<qint64>(1, Row_Height));
    QImage picture(w, rh, QImage::Format_ARGB32_Premultiplied);
    QPainter g(&picture);
    if (r == Row)
        g.fillRect(picture.rect(), Color_BackSel);
    else
        g.drawImage(QRect(0, 0, w, rh), BundlePictures::picture(QStringLiteral("Plistrow.bmp")),
                    QRect(0, 0, 208, 45));
    if (r <= Rows - 1) {
        for (qint64 i = 0; i <= Cols; ++i) {
            QString text = GetCaption ? GetCaption(r, i) : QString();
            QColor colour = r == Row ? Color_ForeSel[size_t(i)] : Color_Fore[size_t(i)];
            // A leading star in column 4 is a mark, not text: it turns the colour grey and is cut
            // off before drawing.
            if (i == 4 && text.startsWith(QLatin1Char('*'))) {
                colour = QColor::fromRgb(0x727272);
                text = text.mid(1);
            }
            if (text.isEmpty())
                continue;
            QFont font = g.font();
            font.setPixelSize(int(std::max<qint64>(1, TextSizes[size_t(i)])));
            font.setBold(r == Row);
            g.setFont(font);
            g.setPen(colour);
            // The point given is the left end of the text's baseline, so TextTops are baselines
            // and not upper edges.
            g.drawText(QPointF(qreal(TextLefts[size_t(i)]), qreal(TextTops[size_t(i)])), text);
        }
    }
    g.setPen(Color_Grid);
    g.drawLine(0, rh - 1, w, rh - 1);
    return picture;
}

void FltGridCont::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    const int w = std::max(1, width() - 20);
    const int h = std::max(1, height());
    const qreal ratio = devicePixelRatioF();
    // The buffer is sized in device pixels and drawn in logical ones: at ratio 2 a width of 300
    // gets 600 pixels.
    PPP = QImage(int(w * ratio), int(h * ratio), QImage::Format_ARGB32_Premultiplied);
    PPP.setDevicePixelRatio(ratio);
    PPP.fill(Color_Back);
    {
        // This painter lives in its own block so that it has finished with PPP before the picture
        // is drawn to the widget.
        QPainter p(&PPP);
        // Goes one row past the whole ones so that a partly visible row at the bottom is drawn
        // too: from row 0 with 5 whole rows, rows 0 to 5.
        const qint64 last = std::min(TopIndex + visibleRows(), Rows - 1);
        qint64 y = 0;
        for (qint64 r = TopIndex; r <= last; ++r) {
            p.drawImage(QPointF(0, qreal(y)), f_drawRow(r));
            y += Row_Height;
        }
        if (y < h)
            p.fillRect(QRect(0, int(y), w, int(h - y)), Color_Back);
        p.setPen(Color_Grid);
        p.drawRect(QRect(0, 0, w - 1, h - 1));
    }
    g.drawImage(QPointF(0, 0), PPP);
    // The row count or height may have changed since the last paint, so the range is worked out
    // anew before the bar is drawn.
    SetMax();
    Paint_Scroll(g);
}

void FltGridCont::Paint_Scroll(QPainter &g)
{
    if (!scrollVisible)
        return;
    const int h = height();
    const qint64 t = CalculateTop();
    const QRect track(width() - 16, 16, 16, std::max(0, h - 32));
    g.fillRect(track, QColor::fromRgb(0x454545));
    g.setPen(QColor::fromRgb(0x858585));
    g.drawRect(track.adjusted(0, 0, -1, -1));
    g.drawImage(QRect(track.left(), track.top() + int(t), 16, 42),
                BundlePictures::picture(QStringLiteral("ButtSver.png")), QRect(0, 0, 16, 42));
    g.drawImage(QPoint(width() - 16, 0), BundlePictures::picture(QStringLiteral("ButtSver_T.png")));
    g.drawImage(QPoint(width() - 16, h - 16), BundlePictures::picture(QStringLiteral("ButtSver_B.png")));
}

void FltGridCont::SetMax()
{
    const qint64 vis = visibleRows();
    // With 5 whole rows visible, 5 templates give Max 4 and no bar; 6 give Max 5, which shows the
    // bar and then becomes 6 - 5 + 1 = 2.
    Max = Rows - 1;
    if (Max < vis)
        scrollVisible = false;
    else {
        scrollVisible = true;
        Max = Rows - vis + 1;
    }
}

qint64 FltGridCont::CalculateTop() const
{
    if (Max <= 0)
        return 0;
    // The thumb's free travel is the height less two 16 pixel buttons and its own 42. At height
    // 244 and Max 16 a step is 10.625 pixels, so Value 8 lies at 85.
    const float step = float(height() - 74) / float(Max);
    return qint64(float(Value) * step);
}

void FltGridCont::SetPosition(qint64 v, bool redraw)
{
    if (v == Value)
        return;
    v = std::max<qint64>(v, 0);
    v = std::min(v, Max);
    if (v == Value)
        return;
    // Max is -1 for an empty list, so the upper limit can push v below zero again.
    v = std::max<qint64>(v, 0);
    Value = v;
    SetMax();
    TopIndex = Value;
    if (redraw)
        reDraw(false);
}

void FltGridCont::Increase(qint64 n)
{
    // The upper bound is kept at 0 or more because std::clamp needs its limits in order.
    SetPosition(std::clamp<qint64>(Value + n, 0, std::max<qint64>(0, Max)), true);
}

void FltGridCont::setTopIndex(qint64 n)
{
    // Moves only the first row shown; wheelEvent then hands the result to SetPosition so that the
    // bar follows.
    const qint64 vis = visibleRows();
    if (Rows < vis || n < 0)
        TopIndex = 0;
    else
        TopIndex = std::min(n, Rows - vis + 1);
    SetMax();
}

// Returns true only when the press lands on the thumb and a drag may begin; buttons and track
// scroll at once and return false.
bool FltGridCont::Scroll_MouseDown(qint64 y)
{
    if (!scrollVisible)
        return false;
    SetMax();
    const qint64 t = CalculateTop();
    if (y < 16)
        Increase(-LargeChange);
    else if (y > height() - 16)
        Increase(LargeChange);
    else if (y < t)
        Increase(-10);
    else if (y > t + 42)
        Increase(10);
    else
        return true;
    return false;
}

void FltGridCont::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    if (Rows == 0)
        return;
    const QPoint at = event->position().toPoint();
    if (at.x() > width() - 20) {
        thumbHeld_ = Scroll_MouseDown(at.y());
        return;
    }
    // From TopIndex 3, a press at y = 100 is two whole rows down and gives row 5.
    const qint64 r = std::max<qint64>(0, TopIndex + qint64(double(at.y()) / double(Row_Height)));
    if (event->button() == Qt::RightButton) {
        // A right press leaves the selection alone, and its row may lie past the last one, so the
        // receiver has to check it.
        emit Pop_Menu(r, find_column(at.x()), at.x(), at.y());
        return;
    }
    // A press below the last row selects nothing: there is no template there.
    if (r > Rows - 1)
        return;
    // Set before the signal because the receiver reads Row: Send_Flt takes the template from
    // there.
    Row = r;
    emit ValueChanged(r);
    reDraw(false);
}

void FltGridCont::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    msX = at.x();
    if (!thumbHeld_ || !(event->buttons() & Qt::LeftButton) || Max <= 0)
        return;
    // Inverse of CalculateTop. Taking off the 16 pixel button and half the thumb, 21, keeps the
    // thumb centred under the pointer: y = 122 at height 244 and Max 16 gives 85 / 10.625 = 8.
    const float step = float(height() - 74) / float(Max);
    // At a height of 74 or less the thumb has no travel, and dividing by the step would be
    // meaningless.
    if (step > 0)
        SetPosition(qint64(float(at.y() - 21 - 16) / step), true);
}

void FltGridCont::mouseReleaseEvent(QMouseEvent *)
{
    thumbHeld_ = false;
}

void FltGridCont::wheelEvent(QWheelEvent *event)
{
    // Accepted even when there is nothing to scroll, so the parent window does not get the wheel.
    event->accept();
    if (!scrollVisible)
        return;
    // Qt's delta is positive for a step upwards.
    const int dy = -event->angleDelta().y();
    if (dy == 0)
        return;
    if (msX > width() - 20)
        Increase(dy < 0 ? 1 : -1);
    else {
        // One row per event, whatever the size of the delta.
        setTopIndex(TopIndex + (dy < 0 ? -1 : 1));
        SetPosition(TopIndex, true);
    }
}

void FltGridCont::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        Increment(-1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        Increment(1);
        break;
    default:
        // The base class ignores the key, so it passes on to the parent window, which plays it as
        // a note.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void FltGridCont::Increment(qint64 step)
{
    qint64 c = Row + step;
    if (c < 0)
        c = 0;
    // Undoes a step past the last row, which suits steps of one. In an empty list it brings 0 back
    // to -1, equal to Row, so nothing happens.
    if (c > Rows - 1)
        c = c - 1;
    if (c == Row)
        return;
    if (step < 0) {
        Row = c;
        emit ValueChanged(c);
        // The view follows upwards only when the selection has left it at the top.
        if (c < TopIndex && TopIndex > 0)
            SetPosition(TopIndex - 1, true);
    } else {
        const qint64 v = visibleRows() - 1;
        Row = c;
        emit ValueChanged(c);
        if ((v < c + TopIndex || c < TopIndex) && TopIndex + 1 < Max)
            SetPosition(TopIndex + 1, true);
    }
    reDraw(false);
}
