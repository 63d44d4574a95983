/*
 * Toggles an on/off value by a mouse press and shows it as a lit or unlit LED. A press flips the
 * value through SetValue, which asks for a repaint, and then raises Clicked; the paint handlers
 * read the stored value when the repaint comes. Setting the value from code takes the same path
 * but raises no signal.
 */
#include "widgets/ui/LedCheck.h"

#include "base/ui/BundlePictures.h"
#include "widgets/ui/Graph_Module.h"
#include "widgets/ui/PanelPictures.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace
{

QImage ledPicture(bool on)
{
    return (on ? x_LED_Ch1::LED_Ch1() : x_LED_Ch0::LED_Ch0());
}

} // namespace

// ---- LedCheckBase ----

void LedCheckBase::SetValue(bool value)
{
    Value = value;
    reDraw(false);
}

void LedCheckBase::reDraw(bool)
{
    update();
}

void LedCheckBase::mousePressEvent(QMouseEvent *event)
{
    // The value changes before Clicked is raised, so a handler already reads the new state. No
    // button is tested, so a right press toggles too.
    SetValue(!Value);
    emit Clicked();
    event->accept();
}

// ---- LedCheckClass ----

LedCheckClass::LedCheckClass(QWidget *parent) : LedCheckBase(parent) {}

void LedCheckClass::opening()
{
    // Sized before OpenMe, so a handler of the signal finds the box at 30 x 12 and its own resize
    // would stand.
    resize(30, 12);
    emit OpenMe();
}

void LedCheckClass::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.drawImage(QPointF(0, 0), ledPicture(Value));
}

// ---- LedCheckClassLb ----

LedCheckClassLb::LedCheckClassLb(QWidget *parent) : LedCheckBase(parent) {}

void LedCheckClassLb::opening()
{
    emit OpenMe();
}

void LedCheckClassLb::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    PaintMe(g);
}

void LedCheckClassLb::PaintMe(QPainter &g)
{
    const QImage &tile = PanelPictures::current().BackGray;
    if (!tile.isNull())
        g.drawImage(QPointF(0, 0), tile, QRectF(0, 0, width(), height()));
    const QImage led = ledPicture(Value);
    if (Caption.isEmpty()) {
        g.drawImage(QPointF(0, 0), led);
        return;
    }
    // Centres a 12 pixel high LED, cutting fractions toward zero: a height of 20 gives y = 4, a
    // height of 17 gives 2 rather than 2.5.
    const qint64 y = qint64(std::trunc((height() - 12) / 2.0));
    g.drawImage(QPointF(0, double(y)), led);
    Graph_Module::PrintALabel(g, Caption, 24, y, tSize, false);
}

// ---- msCheckClass ----

msCheckClass::msCheckClass(QWidget *parent) : OpenOnShow(parent) {}

void msCheckClass::opening()
{
    resize(20, 20);
}

void msCheckClass::SetValue(bool value)
{
    mValue = value;
    reDraw(false);
}

void msCheckClass::reDraw(bool)
{
    update();
}

void msCheckClass::mousePressEvent(QMouseEvent *event)
{
    SetValue(!mValue);
    emit Clicked();
    event->accept();
}

void msCheckClass::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    const QImage on = ledPicture(true);
    const QImage off = ledPicture(false);
    const QImage &led = mValue ? on : off;
    // Centred by the lit picture, drawn at the unlit picture's size.
    const double x = (width() - on.width()) / 2.0;
    const double y = (height() - on.height()) / 2.0;
    g.drawImage(QRectF(x, y, off.width(), off.height()), led, QRectF(0, 0, off.width(), off.height()));
}
