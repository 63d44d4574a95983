/*
 * Runs a scroll bar made of end pictures, a track and a thumb. The Qt mouse and wheel handlers
 * pass plain coordinates and deltas to Mouse_Down, Mouse_Drag and Mouse_Wheel, which all end in
 * SetPosition. That stores the value, asks for a repaint, raises Changed and then brings a linked
 * list into line.
 */
#include "widgets/ui/LscrollClass.h"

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

LscrollClass::LscrollClass(QWidget *parent) : QWidget(parent) {}

qint64 LscrollClass::length() const
{
    return horizontal() ? width() : height();
}

qint64 LscrollClass::thickness() const
{
    return horizontal() ? height() : width();
}

qint64 LscrollClass::CalculateTop() const
{
    return G::calculateTop(Value, length(), ThumbLength, Max);
}

void LscrollClass::SetPosition(qint64 v)
{
    if (v == Value)
        return;
    v = G::clampPosition(v, Max);
    if (v == Value)
        return;
    // Stored before Changed is raised, so a handler reads the new Value; HorScrollClass does it
    // the other way round. The list is scrolled last and goes to Value as the handler left it.
    Value = v;
    reDraw(false);
    emit Changed();
    if (LSB) {
        SetMax();
        ListLink::scrollTo(LSB, Value);
    }
}

// Refits Max to a linked list. Without one, Max stays as the host set it and the call only
// repaints, so it is to be called after writing Max.
void LscrollClass::SetMax()
{
    if (LSB)
        PictureScroll::fitToList(*this, LSB, Max);
    reDraw(false);
}

void LscrollClass::Increase(qint64 delta)
{
    // With Value 95 and Max 100, a step of 10 asks for 105 and stops at 100.
    SetPosition(G::clampPosition(Value + delta, Max));
}

void LscrollClass::reDraw(bool)
{
    update();
}

// Returns true when the press is on the thumb, which starts a drag in mousePressEvent. A press
// elsewhere moves the position by one step and returns false, so later mouse moves do nothing.
bool LscrollClass::Mouse_Down(qint64 x, qint64 y)
{
    if (LSB)
        SetMax();
    const qint64 p = horizontal() ? x : y;
    const G::Zone zone = G::pressZone(p, length(), thickness(), CalculateTop(), ThumbLength);
    if (zone == G::Zone::Thumb)
        return true;
    Increase(PictureScroll::zoneStep(zone, horizontal(), LargeChange));
    return false;
}

void LscrollClass::Mouse_Drag(qint64 x, qint64 y)
{
    SetPosition(G::dragPosition(horizontal() ? x : y, length(), ThumbLength, Max));
}

bool LscrollClass::Mouse_Wheel(qint64, qint64 dy)
{
    if (dy < 0)
        Increase(1);
    else if (dy > 0)
        Increase(-1);
    // False makes wheelEvent ignore the event, so Qt offers it to the parent widget even when the
    // bar has moved.
    return false;
}

void LscrollClass::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    dragging_ = Mouse_Down(qint64(event->position().x()), qint64(event->position().y()));
}

void LscrollClass::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging_)
        Mouse_Drag(qint64(event->position().x()), qint64(event->position().y()));
}

void LscrollClass::mouseReleaseEvent(QMouseEvent *)
{
    dragging_ = false;
}

void LscrollClass::wheelEvent(QWheelEvent *event)
{
    // Positive deltas here mean the wheel turned toward the user.
    if (Mouse_Wheel(-event->angleDelta().x(), -event->angleDelta().y()))
        event->accept();
    else
        event->ignore();
}

void LscrollClass::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    if (horizontal()) {
        rev_Module::draw_picture(g, x_Left_Hor::Left_Hor(), 0, 0);
        rev_Module::draw_picture(g, x_right_Hor::right_Hor(), width() - 16, 0);
    } else {
        rev_Module::draw_picture(g, x_ButtSver_T::ButtSver_T(), 0, 0);
        rev_Module::draw_picture(g, x_ButtSver_B::ButtSver_B(), 0, height() - 16);
    }
    Paint_Me(g);
}

void LscrollClass::Paint_Me(QPainter &g)
{
    if (horizontal())
        rev_Module::draw_picture(g, f_Scroll_Hor(), 16, 0);
    else
        rev_Module::draw_picture(g, f_Scroll_Ver(), 0, 16);
}

QImage LscrollClass::f_Scroll_Hor()
{
    // The track lies between two ends of 16 pixels: at a width of 200 it is 168 long, starts at 16
    // and meets the right end at 184.
    qint64 c = width() - 32;
    if (c < 0)
        c = 1;
    const qint64 t = G::trackThumbOffset(Value, c, ThumbLength, Max);
    const QString text = GetCaption ? GetCaption() : QString();
    return PictureScroll::horizontalTrack(c, t, ThumbLength, x_Thumb_Hor::Thumb_Hor(),
                                          QColor::fromRgb(0xFFFFFF), text, devicePixelRatioF());
}

QImage LscrollClass::f_Scroll_Ver()
{
    qint64 h = height() - 32;
    if (h < 0)
        h = 10;
    const qint64 t = G::trackThumbOffset(Value, height() - 32, ThumbLength, Max);
    QImage pic = rev_Module::newPicture(16, h, devicePixelRatioF());
    QPainter p(&pic);
    p.fillRect(QRectF(0, 0, 16, double(h)), QColor::fromRgb(0x808080));
    p.drawImage(QRectF(0, double(t), 16, 42), x_ButtSver::ButtSver(), QRectF(0, 0, 16, 42));
    return pic;
}
