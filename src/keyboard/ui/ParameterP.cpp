/*
 * Turns vertical mouse drags into a value and draws the wheel that shows it. A drag goes through
 * Event_MouseDrag to SetValue, which asks for a repaint; paintEvent then redraws the whole picture
 * into BUFF and copies it to the screen. Dragging and drawing share Range, so SetMinMax has to run
 * before either.
 */
#include "keyboard/ui/ParameterP.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

ParameterP::ParameterP(qint64 type, QWidget *parent) : QWidget(parent), CntType(type)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    Value = Min;
    mValue = -99;
    // The control takes the track's size.
    setFixedSize(TrackWidth, TrackHeight);
    // Has to follow setFixedSize, because Range is worked out from height(): (127 - 0) / (90 - 14)
    // is about 1.67 units per pixel.
    SetMinMax(Min, Max);
}

void ParameterP::SetMinMax(qint64 min, qint64 max)
{
    Min = min;
    Max = max;
    Range = float(double(Max - Min) / double(height() - ThumbHeight));
    if (CntType == 31)
        SetValue(64);
}

// Emits nothing, so an owner can set the value without getting ValueChanged back. A negative v is
// stored in Value but neither redrawn nor noted in mValue.
void ParameterP::SetValue(qint64 v)
{
    Value = v;
    if (v >= 0 && v != mValue) {
        mValue = v;
        update();
    }
}

void ParameterP::Event_MouseDrag(qint64, qint64 y)
{
    double p = double(y - 10);
    if (p < 0)
        p = 0;
    // With the range 0 to 127, y = 48 gives p = 38, n = 63 and a value of 64. The clamps below
    // matter because a held drag goes on reporting positions outside the widget: y = 90 gives n =
    // 133, so -6 becomes 0.
    const qint64 n = qint64(std::floor(p * double(Range)));
    qint64 v = Max - n + Min;
    if (v > Max)
        v = Max;
    if (v < Min)
        v = Min;
    if (v != mValue) {
        SetValue(v);
        emit ValueChanged();
    }
}

void ParameterP::PaintBUFF()
{
    const qreal ratio = BUFF.isNull() ? devicePixelRatioF() : BUFF.devicePixelRatio();
    if (BUFF.isNull() || BUFF.size() != size() * ratio) {
        BUFF = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        BUFF.setDevicePixelRatio(ratio);
    }
    // The fill has to cover everything, since WA_OpaquePaintEvent tells Qt not to clear the
    // background. Other types stop at this plain fill.
    BUFF.fill(QColor(41, 41, 41));
    if (CntType != 30 && CntType != 31)
        return;
    QPainter p(&BUFF);
    p.setRenderHint(QPainter::Antialiasing);
    // The track: a dark groove with ribs, blue-lit at its edges.
    const QRectF track(1, 0, TrackWidth - 2, TrackHeight);
    QLinearGradient g(track.topLeft(), track.topRight());
    g.setColorAt(0, QColor(0x20, 0x2C, 0x48));
    g.setColorAt(0.5, QColor(0x0C, 0x10, 0x1C));
    g.setColorAt(1, QColor(0x20, 0x2C, 0x48));
    p.setPen(QColor(0x4A, 0x62, 0x9A));
    p.setBrush(g);
    p.drawRoundedRect(track.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setPen(QColor(0x1C, 0x24, 0x3A));
    for (int y = 6; y < TrackHeight - 4; y += 6)
        p.drawLine(QPointF(4, y), QPointF(TrackWidth - 4, y));
    if (CntType == 31) {
        // The pitch wheel's centre mark.
        const qreal mid = (Max - 64) / double(Range) + ThumbHeight / 2.0;
        p.setPen(QColor(0x7A, 0x92, 0xCA));
        p.drawLine(QPointF(2, mid), QPointF(TrackWidth - 2, mid));
    }
    // The thumb follows Value.
    const double y = double(Max - Value) / double(Range);
    // For 64 the top is at 63 / 1.67, about 37.7, which puts the thumb's middle, 7 pixels lower,
    // on the centre mark.
    const QRectF thumb(4, y, ThumbWidth, ThumbHeight);
    QLinearGradient t(thumb.topLeft(), thumb.bottomLeft());
    t.setColorAt(0, QColor(0xB8, 0xCC, 0xF4));
    t.setColorAt(1, QColor(0x5A, 0x78, 0xC0));
    p.setPen(QColor(0x20, 0x30, 0x58));
    p.setBrush(t);
    p.drawRoundedRect(thumb.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    p.drawLine(QPointF(thumb.left() + 2, thumb.center().y()), QPointF(thumb.right() - 2, thumb.center().y()));
}

void ParameterP::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal ratio = qMax(devicePixelRatioF(), painter.device()->devicePixelRatioF());
    // PaintBUFF keeps the ratio of an existing picture, so one made for another screen scale is
    // dropped here to be made anew.
    if (BUFF.devicePixelRatio() != ratio)
        BUFF = QImage();
    PaintBUFF();
    painter.drawImage(QPoint(0, 0), BUFF);
}

void ParameterP::mousePressEvent(QMouseEvent *event)
{
    // Takes the gesture; the value changes only with a drag.
    event->accept();
}

void ParameterP::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        Event_MouseDrag(qint64(event->position().x()), qint64(event->position().y()));
}

void ParameterP::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit mouseReleased();
}

void ParameterP::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}

// Ignored keys pass on to the parent widget, so a parent that plays notes from the keyboard still
// gets them.
void ParameterP::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
}
