/*
 * Draws a push button from two end pictures on a brightened plate and raises Changed when the
 * mouse is released inside it. Press and release flip Down and ask for a repaint; PaintMe then
 * builds the plate afresh. opening() resets the text colour, the offset and Down before raising
 * OpenMe, so a host's own values for these have to be set in that handler or later.
 */
#include "widgets/ui/MSButton.h"

#include "base/ui/BundlePictures.h"
#include "widgets/ui/rev_Module.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

MSButton::MSButton(QWidget *parent) : OpenOnShow(parent) {}

void MSButton::opening()
{
    ForeColor = QColor::fromRgb(0x000000);
    topOffset = 0;
    Down = false;
    emit OpenMe();
}

void MSButton::SetCaption(const QString &text)
{
    Caption = text;
    reDraw(false);
}

void MSButton::Clicked()
{
    emit Changed();
}

void MSButton::reDraw(bool)
{
    update();
}

void MSButton::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    Down = true;
    reDraw(false);
}

void MSButton::mouseReleaseEvent(QMouseEvent *event)
{
    Down = false;
    reDraw(false);
    // Truncation goes toward zero, so a release at y -0.5 counts as 0 and clicks. The two axes
    // differ at their start: x must reach 1, while y may be 0.
    const double x = std::trunc(event->position().x());
    const double y = std::trunc(event->position().y());
    if (x > 0 && x <= width() && y >= 0 && y <= height())
        Clicked();
}

void MSButton::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    PaintMe(g);
}

void MSButton::PaintMe(QPainter &g)
{
    // The text is always 11 points; FontSize only places the baseline.
    QFont font = QGuiApplication::font();
    font.setPixelSize(11);
    g.setFont(font);
    // Whole-pixel start of the centred caption: 25 wide on a button of 60 gives 17, from 17.5.
    const double x = std::trunc((width() - QFontMetricsF(font).horizontalAdvance(Caption)) / 2.0);
    // Any other style paints nothing, and Style starts at 0, so the button stays blank until it is
    // set to 16 or 18.
    if (Style != 16 && Style != 18)
        return;
    const QImage &left = Style == 16 ? x_msButtSlvL::msButtSlvL() : x_msButtSlvL18::msButtSlvL18();
    const QImage &cap = Style == 16 ? x_msButtSlvR::msButtSlvR() : x_msButtSlvR18::msButtSlvR18();
    const qreal dpr = devicePixelRatioF();
    QImage plate = rev_Module::brightness(rev_Module::newPicture(width(), height(), dpr), 15);
    {
        // The scope ends this painter before the plate is read again for darkening or drawing.
        QPainter p(&plate);
        p.drawImage(QPointF(0, 0), left);
        // Drawn second, so the cap covers the left picture where the two overlap in the last ten
        // units.
        p.drawImage(QPointF(width() - 10, 0), cap);
    }
    if (Down) {
        plate = rev_Module::brightness(plate, -30);
    }
    g.drawImage(QPointF(0, 0), plate);
    g.setPen(ForeColor);
    g.drawText(QPointF(x, double(topOffset + FontSize)), Caption);
}
