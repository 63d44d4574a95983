/*
 * Draws a small field with a channel caption and lets a press pick another channel from a modal
 * menu. A press runs PopChan, which reports the chosen number through Changed and then stores its
 * caption with SetChannel. The number itself is not kept here, only its text in Cap. On the first
 * show opening() raises OpenMe and then fixes the size.
 */
#include "widgets/ui/MChannelClass.h"

#include "widgets/ui/PopupMenu.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

MChannelClass::MChannelClass(QWidget *parent) : OpenOnShow(parent) {}

void MChannelClass::opening()
{
    emit OpenMe();
    // The field always takes this size, whatever its host laid out.
    resize(110, 18);
}

QString MChannelClass::channelText(qint64 n)
{
    return n == 0 ? QStringLiteral("All Channels") : QStringLiteral("Channel ") + QString::number(n);
}

void MChannelClass::SetChannel(qint64 n)
{
    Cap = channelText(n);
    reDraw(false);
}

void MChannelClass::reDraw(bool)
{
    update();
}

void MChannelClass::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    PopChan();
}

void MChannelClass::PopChan()
{
    QMenu menu;
    // The menu data is the channel plus 100, so "All Channels" carries 100 and channel 16 carries
    // 116; the same 100 is taken off again after the choice.
    for (qint64 n = 0; n <= 16; ++n)
        menu.addAction(channelText(n))->setData(100 + n);
    QAction *chosen = PopupMenu::exec(menu, PopupMenu::pointerPos());
    if (!chosen)
        return;
    const qint64 n = chosen->data().toLongLong() - 100;
    if (n < 0 || n > 16)
        return;
    // Raised before the caption changes, so a directly connected handler still finds the old text
    // in Cap, and a caption it sets itself is replaced by the call below.
    emit Changed(n);
    SetChannel(n);
}

void MChannelClass::DrawArrDown(QPainter &g, qint64 x, qint64 y)
{
    // Five rows, each a pixel shorter at both ends: drawn at 96, 7, the first runs from 96 to 104
    // and the last is the single point 100 on row 11.
    for (qint64 k = 0; k <= 4; ++k)
        g.drawLine(QPointF(x + k + 0.5, y + k + 0.5), QPointF(x + 8 - k + 0.5, y + k + 0.5));
}

void MChannelClass::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.fillRect(rect(), QColor::fromRgb(0x000000));
    g.setPen(QColor::fromRgb(0xB6B6B6));
    g.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
    QFont font = QGuiApplication::font();
    font.setPixelSize(12);
    g.setFont(font);
    g.setPen(QColor::fromRgb(0xFFFFFF));
    g.drawText(QPointF(5, 14), Cap);
    g.setPen(QColor::fromRgb(0xC0C0C0));
    DrawArrDown(g, 96, 7);
}
