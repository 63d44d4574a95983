/*
 * Paints an arrow button from its pressed flag and shows a picture kept in memory. A press just
 * changes the button's look; the release decides whether Action is emitted. The canvas copies PPP
 * to the screen at each paint, so setBounds has to run before there is anything to draw into.
 */
#include "widgets/ui/ArrowButton.h"

#include "base/ui/BundlePictures.h"

#include <QMouseEvent>
#include <QPainter>

ArrowButton::ArrowButton(QWidget *parent) : QWidget(parent) {}

void ArrowButton::reDraw(bool)
{
    update();
}

void ArrowButton::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.fillRect(rect(), Arbdowm ? QColor::fromRgb(0x494949) : QColor::fromRgb(0x383838));
    g.setPen(Arbdowm ? QColor::fromRgb(0x888888) : QColor::fromRgb(0x6A6A6A));
    // The half-pixel offset centres the one-pixel pen on the edge pixels, keeping the frame inside
    // the widget.
    g.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
    if (Facing != 0 && Facing != 1)
        return;
    const QImage arrow = (Facing == 0 ? x_Arrowleft::Arrowleft() : x_Arrowright::Arrowright());
    // Centred as 28 x 31 art, half pixels passed on.
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(QPointF((width() - 28) / 2.0, (height() - 31) / 2.0), arrow);
}

void ArrowButton::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    Arbdowm = true;
    reDraw(false);
}

void ArrowButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Cleared before Action is emitted, so a directly connected slot already finds the button
    // released.
    Arbdowm = false;
    const double x = event->position().x();
    const double y = event->position().y();
    if (x > 0 && x < width() && y > 0 && y < height())
        emit Action();
    reDraw(false);
}

MorphScreenClass::MorphScreenClass(QWidget *parent) : QWidget(parent) {}

void MorphScreenClass::setBounds(qint64 left, qint64 top, qint64 width, qint64 height)
{
    setGeometry(int(left), int(top), int(width), int(height));
    // A negative size becomes 0, which gives a null image that paintEvent skips.
    PPP = QImage(int(qMax<qint64>(0, width)), int(qMax<qint64>(0, height)),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    PPP.fill(Qt::transparent);
}

void MorphScreenClass::paintEvent(QPaintEvent *)
{
    // Before the host has given the canvas its picture there is nothing to show.
    if (PPP.isNull())
        return;
    QPainter g(this);
    g.drawImage(QPointF(0, 0), PPP);
}
