/*
 * Runs a push button that either clicks or opens a menu, depending on whether menu items were
 * added. With items, a press opens the menu and the choice goes out as PopMenu. Without them,
 * press and release form a click, which Clicked sends to the shared hook or emits as Changed.
 * Setters store the look and PaintMe builds the picture from it at each paint.
 */
#include "widgets/ui/CwkBut.h"

#include "base/ui/BundlePictures.h"
#include "model/ModuleNew.h"
#include "widgets/ui/PopupMenu.h"
#include "widgets/ui/rev_Module.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

CwkBut::CwkBut(QWidget *parent) : OpenOnShow(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

namespace
{
// One hook serves every button; the Index passed along tells the receiver which one was clicked.
Hook<void(qint64 index, qint64 command, qint64, qint64)> theSendCommandMessage{"CwkBut::SendCommandMessage"};
}

Hook<void(qint64 index, qint64 command, qint64, qint64)> &CwkBut::SendCommandMessage()
{
    return theSendCommandMessage;
}

void CwkBut::opening()
{
    // The state is reset before OpenMe is emitted, so a value set by a directly connected slot is
    // kept.
    Value = false;
    Down = false;
    emit OpenMe();
}

void CwkBut::SetCaption(const QString &text)
{
    Caption = text;
    reDraw(false);
}

void CwkBut::SetButValue(bool value)
{
    Value = value;
    reDraw(false);
}

void CwkBut::setBounds(qint64 left, qint64 top, qint64 width, qint64 height)
{
    setGeometry(int(left), int(top), int(width), int(height));
}

void CwkBut::SetMe(const QString &caption, qint64 command, qint64 style)
{
    Caption = caption;
    CommandFlag = command;
    Style = style;
    if (style == 201 || style == 202) {
        // These two styles replace justification, font size, offset and caption colour, so own
        // settings must be made after SetMe.
        SetJustific(1, 11, 1);
        ForeColor = QColor::fromRgb(0x000000);
    }
}

void CwkBut::SetJustific(qint64 justific, qint64 fontSize, qint64 offset)
{
    Justific = justific;
    FontSize = fontSize;
    topOffset = offset;
}

void CwkBut::AddMenuItem(const QString &text, bool check, bool)
{
    // Texts, ticks and the count grow together, because PopUp_Menu looks up both lists with the
    // same index.
    Menu_Item.append(text);
    Menu_Check.append(check);
    ++MenuItemsCount;
}

void CwkBut::reDraw(bool erase)
{
    Q_UNUSED(erase);
    update();
}

void CwkBut::Clicked()
{
    // 9999 marks a button without a command; any other value goes to the hook and Changed is not
    // emitted.
    if (CommandFlag != 9999) {
        SendCommandMessage()(Index, CommandFlag, 0, 0);
        return;
    }
    emit Changed();
}

void CwkBut::mousePressEvent(QMouseEvent *event)
{
    // Cleared first, so that the release after a menu or a right press handled by Pop_Right does
    // not count as a click.
    pressAccepted_ = false;
    const qint64 x = qint64(event->position().x());
    const qint64 y = qint64(event->position().y());
    if (MenuItemsCount > 0) {
        emit MenuStatus();
        PopUp_Menu(x, y);
        return;
    }
    // An unset Pop_Right, or one that returns false, lets the right button press like the left.
    if (event->button() == Qt::RightButton && Pop_Right && Pop_Right())
        return;
    Down = true;
    // repaint draws the pressed look at once, where update would wait for the event loop.
    repaint();
    pressAccepted_ = true;
}

void CwkBut::mouseReleaseEvent(QMouseEvent *event)
{
    if (!pressAccepted_)
        return;
    pressAccepted_ = false;
    Down = false;
    reDraw(false);
    // Truncated to whole pixels: x = 0.7 becomes 0 and misses, while 60.9 on a button 60 wide
    // becomes 60 and still counts.
    const double x = std::trunc(event->position().x());
    const double y = std::trunc(event->position().y());
    // The left-most column does not count; the far edges do.
    if (x > 0 && x <= width() && y >= 0 && y <= height())
        Clicked();
}

void CwkBut::PopUp_Menu(qint64 x, qint64 y)
{
    QMenu menu;
    for (qint64 k = 1; k <= MenuItemsCount && k < Menu_Item.size(); ++k) {
        const QString &text = Menu_Item[int(k)];
        if (text == QLatin1String("-")) {
            // A separator uses up a number too, so the items after it keep their place in the
            // list.
            QAction *sep = menu.addSeparator();
            sep->setData(k);
            continue;
        }
        QAction *item = menu.addAction(text);
        item->setData(k);
        if (k < Menu_Check.size() && Menu_Check[int(k)]) {
            item->setCheckable(true);
            item->setChecked(true);
        }
    }
    // Pointer minus press position gives the button's corner on the screen. With the pointer at
    // (300, 200), a press at (10, 5) and a height of 18, the menu opens at (290, 213).
    const QPoint pointer = PopupMenu::pointerPos();
    // The bottom-left corner of the button.
    QAction *chosen = PopupMenu::exec(menu, QPoint(int(pointer.x() - x), int(pointer.y() + height() - y)));
    // Nothing is emitted when the menu is dismissed. The item at list index 1 is reported as 0.
    if (chosen)
        emit PopMenu(chosen->data().toLongLong() - 1);
}

void CwkBut::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    PaintMe(g);
}

void CwkBut::PaintMe(QPainter &g)
{
    QFont font = QGuiApplication::font();
    if (FontSize > 0)
        font.setPixelSize(int(FontSize));
    g.setFont(font);
    qint64 captionX = 0;
    // A width of 80 and a caption of 45 give 35 / 2, truncated to 17.
    if (Justific != 0)
        captionX = qint64(std::trunc((width() - QFontMetricsF(font).horizontalAdvance(Caption)) / 2.0));

    if (Style != 201 && Style != 202)
        return;

    const QImage &left = Style == 201 ? x_ButtSlvL::ButtSlvL() : x_ButtSlvL18::ButtSlvL18();
    const QImage &right = Style == 201 ? x_ButtSlvR::ButtSlvR() : x_ButtSlvR18::ButtSlvR18();
    const qreal dpr = devicePixelRatioF();
    QImage composed = rev_Module::brightness(rev_Module::newPicture(width(), height(), dpr), 15);
    {
        // The inner block ends this painter before the picture is read again below.
        QPainter p(&composed);
        p.drawImage(QPointF(0, 0), left);
        p.drawImage(QPointF(width() - 10, 0), right);
    }
    // Later cases win: a style 201 button that is off is darkened by 60 whether pressed or not, so
    // the pressed shade of 30 shows on style 202 or a 201 that is on. Being disabled overrides
    // both.
    int darken = 0;
    QColor captionColour = ForeColor;
    if (Style == 201 && !Value) {
        darken = -60;
        captionColour = QColor::fromRgb(0xFFFFFF);
    } else if (Down) {
        darken = -30;
    }
    // A button whose command cannot run is greyed and takes no click.
    if (!isEnabled()) {
        darken = -60;
        captionColour = QColor::fromRgb(0x6E6E6E);
    }
    if (darken != 0) {
        composed = rev_Module::brightness(composed, darken);
    }
    g.drawImage(QPointF(0, 0), composed);
    g.setPen(captionColour);
    // drawText takes the baseline, so offset 1 and size 11 put it at 12.
    g.drawText(QPointF(double(captionX), double(topOffset + FontSize)), Caption);
}
