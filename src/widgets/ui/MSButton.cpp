#include "widgets/ui/MSButton.h"

#include "widgets/ui/WidgetPictures.h"
#include "widgets/ui/rev_Module.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

MSButton::MSButton(QWidget *parent) : QWidget(parent) {}

void MSButton::Open()
{
    opened_ = true;
    ForeColor = QColor::fromRgb(0x000000);
    topOffset = 0;
    Down = false;
    emit OpenMe();
}

void MSButton::showEvent(QShowEvent *event)
{
    if (!opened_)
        Open();
    QWidget::showEvent(event);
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
    const double x = std::trunc((width() - QFontMetricsF(font).horizontalAdvance(Caption)) / 2.0);
    if (Style != 16 && Style != 18)
        return;
    const QString left = Style == 16 ? QStringLiteral("msButtSlvL") : QStringLiteral("msButtSlvL18");
    const QString cap = Style == 16 ? QStringLiteral("msButtSlvR") : QStringLiteral("msButtSlvR18");
    const qreal dpr = devicePixelRatioF();
    QImage plate = WidgetPictures::brightness(rev_Module::newPicture(width(), height(), dpr), 15);
    plate.setDevicePixelRatio(dpr);
    {
        QPainter p(&plate);
        p.drawImage(QPointF(0, 0), WidgetPictures::get(left));
        p.drawImage(QPointF(width() - 10, 0), WidgetPictures::get(cap));
    }
    if (Down) {
        plate = WidgetPictures::brightness(plate, -30);
        plate.setDevicePixelRatio(dpr);
    }
    g.drawImage(QPointF(0, 0), plate);
    g.setPen(ForeColor);
    g.drawText(QPointF(x, double(topOffset + FontSize)), Caption);
}
