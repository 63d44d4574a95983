#include "widgets/ui/LscrollClass.h"

#include "app/ui/BundlePictures.h"
#include "widgets/ScrollGeometry.h"
#include "widgets/ui/ListLink.h"
#include "widgets/ui/rev_Module.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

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
    Value = v;
    reDraw(false);
    emit Changed();
    if (LSB) {
        SetMax();
        ListLink::scrollTo(LSB, Value);
    }
}

void LscrollClass::SetMax()
{
    if (LSB) {
        const ListLink::Extent e = ListLink::extent(LSB);
        Max = e.rows - 1;
        setVisible(!(e.rows - 1 < e.visibleRows));
        Max = Max - e.visibleRows + 2;
        resize(width(), LSB->height());
    }
    reDraw(false);
}

void LscrollClass::Increase(qint64 delta)
{
    SetPosition(G::clampPosition(Value + delta, Max));
}

void LscrollClass::reDraw(bool)
{
    update();
}

bool LscrollClass::Mouse_Down(qint64 x, qint64 y)
{
    if (LSB)
        SetMax();
    const qint64 p = horizontal() ? x : y;
    switch (G::pressZone(p, length(), thickness(), CalculateTop(), ThumbLength)) {
    case G::Zone::EndBefore:
        Increase(horizontal() ? -1 : -LargeChange);
        return false;
    case G::Zone::EndAfter:
        Increase(horizontal() ? 1 : LargeChange);
        return false;
    case G::Zone::TrackBefore:
        Increase(-LargeChange);
        return false;
    case G::Zone::TrackAfter:
        Increase(LargeChange);
        return false;
    case G::Zone::Thumb:
        break;
    }
    return true;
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
    qint64 c = width() - 32;
    if (c < 0)
        c = 1;
    const qint64 t = G::trackThumbOffset(Value, c, ThumbLength, Max);
    QImage pic = rev_Module::newPicture(c, 16, devicePixelRatioF());
    QPainter p(&pic);
    p.fillRect(QRectF(0, 0, double(c), 16), QColor::fromRgb(0x808080));
    p.setPen(QColor::fromRgb(0x616161));
    p.drawRect(QRectF(0.5, 0.5, double(c) - 1, 15));
    rev_Module::draw_picture(p, x_Thumb_Hor::Thumb_Hor(), t, 0);
    QFont font = QGuiApplication::font();
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(QColor::fromRgb(0xFFFFFF));
    const QString text = GetCaption ? GetCaption() : QString();
    const double w = QFontMetricsF(font).horizontalAdvance(text);
    p.drawText(QPointF(double(t) + std::trunc((double(ThumbLength) - w) / 2.0), 12), text);
    return pic;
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
