/*
 * Draws a scroll bar from pictures and turns presses, drags and wheel steps into a position.
 * Presses beside the thumb and wheel steps go through Increase, a thumb drag straight to
 * SetPosition, which clamps, raises Changed if asked, stores and repaints. With a list linked in
 * LSB, the range is refitted before a press is judged and after a move, and the list is scrolled
 * along.
 */
#include "widgets/ui/HorScrollClass.h"

#include "base/ui/BundlePictures.h"
#include "widgets/ScrollGeometry.h"
#include "widgets/ui/ListLink.h"
#include "widgets/ui/PictureScroll.h"
#include "widgets/ui/rev_Module.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace G = ScrollGeometry;

HorScrollClass::HorScrollClass(QWidget *parent) : QWidget(parent) {}

qint64 HorScrollClass::length() const
{
    return horizontal() ? width() : height();
}

qint64 HorScrollClass::thickness() const
{
    return horizontal() ? height() : width();
}

qint64 HorScrollClass::CalculateTop() const
{
    return G::calculateTop(mValue, length(), slidSize, Max);
}

void HorScrollClass::SetPosition(qint64 v, bool raise)
{
    if (v == mValue)
        return;
    v = G::clampPosition(v, Max);
    // Tested again after clamping: at the end of the range, a request past it comes back to mValue
    // and stops here, with no signal and no repaint.
    if (v == mValue)
        return;
    // Changed goes out before SetValue, so a handler can compare the old mValue with the new
    // position. Whatever the handler itself puts into mValue is replaced by v afterwards.
    if (raise)
        emit Changed(v);
    SetValue(v);
    if (LSB) {
        SetMax(0);
        ListLink::scrollTo(LSB, mValue);
    }
}

// Stores the position as given, without clamping, signal or scrolling of a linked list;
// SetPosition does those around this call.
void HorScrollClass::SetValue(qint64 v)
{
    if (v == mValue)
        return;
    mValue = v;
    reDraw(false);
}

// v counts only while no list is linked. With one, the range is fitted to the list instead, which
// is why the calls in this class pass 0.
void HorScrollClass::SetMax(qint64 v)
{
    if (!LSB) {
        Max = v;
        reDraw(false);
        return;
    }
    PictureScroll::fitToList(*this, LSB, Max);
    reDraw(false);
}

void HorScrollClass::Increase(qint64 delta)
{
    SetPosition(G::clampPosition(mValue + delta, Max), true);
}

void HorScrollClass::reDraw(bool)
{
    update();
}

void HorScrollClass::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    dragging_ = false;
    if (LSB)
        SetMax(0);
    const qint64 p = qint64(horizontal() ? event->position().x() : event->position().y());
    const G::Zone zone = G::pressZone(p, length(), thickness(), CalculateTop(), slidSize);
    if (zone == G::Zone::Thumb)
        dragging_ = true;
    else
        Increase(PictureScroll::zoneStep(zone, horizontal(), LargeChange));
}

void HorScrollClass::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging_)
        return;
    const qint64 p = qint64(horizontal() ? event->position().x() : event->position().y());
    // The thumb follows the pointer's place along the bar, not the distance from the press, so no
    // starting point has to be kept.
    SetPosition(G::dragPosition(p, length(), slidSize, Max), true);
}

void HorScrollClass::mouseReleaseEvent(QMouseEvent *)
{
    dragging_ = false;
}

void HorScrollClass::wheelEvent(QWheelEvent *event)
{
    // Turning the wheel toward the user moves back, away from the user forward.
    const int dy = -event->angleDelta().y();
    if (dy < 0)
        Increase(1);
    else if (dy > 0)
        Increase(-1);
    event->ignore();
}

void HorScrollClass::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    if (horizontal()) {
        g.drawImage(QRectF(0, 0, width(), 15), x_ButtSlvL::ButtSlvL(), QRectF(5, 0, 2, 15));
    } else {
        rev_Module::draw_picture(g, x_ButtSver_T::ButtSver_T(), 0, 0);
        rev_Module::draw_picture(g, x_ButtSver_B::ButtSver_B(), 0, height() - 16);
    }
    Paint_Me(g);
}

void HorScrollClass::Paint_Me(QPainter &g)
{
    if (horizontal())
        rev_Module::draw_picture(g, f_Scroll_Hor(), 16, 0);
    else
        rev_Module::draw_picture(g, f_Scroll_Ver(), 0, 16);
}

QImage HorScrollClass::f_Scroll_Hor()
{
    // Each end takes 16 pixels, so a bar 200 wide has a track of 168. The minimum of 1 keeps the
    // picture from having no width on a very narrow bar.
    const qint64 c = qMax<qint64>(1, width() - 32);
    const qint64 t = G::trackThumbOffset(mValue, c, slidSize, Max);
    const QString text = GetCaption ? GetCaption() : QString();
    return PictureScroll::horizontalTrack(c, t, slidSize, f_Thumb_H(), QColor::fromRgb(0x000000), text,
                                          devicePixelRatioF());
}

QImage HorScrollClass::f_Thumb_H()
{
    QImage pic = rev_Module::newPicture(slidSize, 15, devicePixelRatioF());
    QPainter p(&pic);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(0, 0, double(slidSize), 15), x_ButtSlvL::ButtSlvL(), QRectF(5, 0, 2, 15));
    p.setPen(QColor::fromRgb(0x808080));
    p.drawLine(QPointF(0.5, 0), QPointF(0.5, 15));
    return pic;
}

QImage HorScrollClass::f_Scroll_Ver()
{
    const qint64 h = qMax<qint64>(1, height() - 32);
    const qint64 t = G::trackThumbOffset(mValue, height() - 32, slidSize, Max);
    QImage pic = rev_Module::newPicture(16, h, devicePixelRatioF());
    QPainter p(&pic);
    p.fillRect(QRectF(0, 0, 16, double(h)), QColor::fromRgb(0x808080));
    rev_Module::draw_picture(p, x_ButtSver::ButtSver(), 0, t);
    return pic;
}
