/*
 * Draws a two-part category box and turns mouse and drag events into signals for its host. Each
 * paint runs DrawLab, which asks the callbacks afresh and builds BackG, and then copies that
 * picture to the widget. A change in the host's data therefore shows after refreshMe, with nothing
 * to update in the box itself.
 */
#include "widgets/ui/CatBox_Class.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

CatBox_Class::CatBox_Class(qint64 index, QWidget *parent) : QWidget(parent), Index(index)
{
    setAcceptDrops(true);
    setFixedSize(BoxWidth, 20);
    setAttribute(Qt::WA_Hover);
}

void CatBox_Class::refreshMe()
{
    update();
}

void CatBox_Class::DrawLab()
{
    const int h = height();
    const qreal ratio = devicePixelRatioF();
    // The picture is made in device pixels but drawn in logical ones: at ratio 2 it holds 420 x 40
    // pixels for a box of 210 x 20.
    BackG = QImage(QSize(BoxWidth, h) * ratio, QImage::Format_ARGB32_Premultiplied);
    BackG.setDevicePixelRatio(ratio);
    BackG.fill(Qt::black);
    QPainter g(&BackG);
    // Without getCurCat the current category is taken as 0, so the box with Index 0 is drawn as
    // current.
    const bool current = (getCurCat ? getCurCat() : 0) == Index;
    const QRect name(0, 0, NameWidth, h);
    g.fillRect(name, current ? QColor(0x0078D7) : QColor(Qt::black));
    g.setPen(current ? QColor(Qt::black) : QColor(0x2C2C2C));
    // drawRect's outline reaches one pixel past the rectangle's size, hence the shrinking by one.
    g.drawRect(name.adjusted(0, 0, -1, -1));
    g.fillRect(QRect(NameWidth, 0, CountWidth, h), getBackColor ? getBackColor() : QColor(Qt::black));
    QFont font = g.font();
    font.setBold(false);
    font.setPixelSize(12);
    g.setFont(font);
    g.setRenderHint(QPainter::TextAntialiasing);
    g.setPen(textcolor);
    g.drawText(6, 14, GetCaption ? GetCaption() : QString());
    // A count wider than its area starts further left, over the name.
    const QString count = getNumOfItems ? getNumOfItems() : QString();
    const int w = QFontMetrics(font).horizontalAdvance(count);
    g.setPen(QColor(0xFFFFFF));
    // A count 20 pixels wide starts at 170 + 10 = 180, one 60 wide at 170 - 10 = 160.
    g.drawText(NameWidth + (CountWidth - w) / 2, 14, count);
}

bool CatBox_Class::PopUp(qint64, qint64)
{
    return false;
}

void CatBox_Class::paintEvent(QPaintEvent *)
{
    DrawLab();
    QPainter p(this);
    p.drawImage(QPoint(0, 0), BackG);
}

void CatBox_Class::enterEvent(QEnterEvent *)
{
    emit MouseEnterCnt();
    textcolor = QColor(0xFFE9D2);
    // Just the name's colour depends on the pointer, so the count area need not be repainted.
    update(QRect(0, 0, NameWidth, height()));
}

void CatBox_Class::leaveEvent(QEvent *)
{
    textcolor = QColor(0xFFFFFF);
    update(QRect(0, 0, NameWidth, height()));
    // The empty text withdraws whatever message the host shows for this box.
    emit Notify(QString());
}

void CatBox_Class::mousePressEvent(QMouseEvent *event)
{
    const qint64 x = qint64(event->position().x());
    const qint64 y = qint64(event->position().y());
    // On macOS Qt reports the Control key as Meta, so a Control-click counts as a right click
    // there.
    const bool contextual = event->button() == Qt::RightButton ||
                            (event->button() == Qt::LeftButton && (event->modifiers() & Qt::MetaModifier));
    event->accept();
    if (contextual) {
        if (x < NameWidth)
            emit PopUp_Name(x, y);
        emit PopUp_Num(x, y);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (x < NameWidth)
        emit MouseDown_Name();
    emit MouseDown_NUM();
}

void CatBox_Class::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag without text is refused on entry, as the drop hands on nothing but text.
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    emit Notify(QStringLiteral("Drag to "));
    event->acceptProposedAction();
}

void CatBox_Class::dragLeaveEvent(QDragLeaveEvent *)
{
    emit Notify(QString());
}

void CatBox_Class::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    if (DropObject)
        DropObject(event->mimeData()->text());
    event->acceptProposedAction();
}
