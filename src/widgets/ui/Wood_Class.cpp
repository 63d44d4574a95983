/*
 * Paints a side panel and runs the scroll bar inside the right one. ScaleMe places the panel from
 * the window's measures, and the resize that follows fits the bar to it. Entering the right panel
 * asks the editor whether to show the bar, and moving the bar sends its value back through
 * LS_Changed.
 */
#include "widgets/ui/Wood_Class.h"

#include "base/ui/BundlePictures.h"
#include "widgets/ui/LscrollClass.h"

#include <QPainter>

namespace
{
// One set serves both panels.
WoodHooks woodHooks;
}

WoodHooks &Wood_Class::hooks()
{
    return woodHooks;
}

Wood_Class::Wood_Class(QWidget *parent) : QWidget(parent), ls_(new LscrollClass(this))
{
    resize(22, 740);
    ls_->setGeometry(3, 44, 15, 400);
    ls_->Orient = 0;
    ls_->Max = 1;
    ls_->LargeChange = 10;
    ls_->setVisible(false);
    connect(ls_, &LscrollClass::Changed, this, &Wood_Class::LS_Changed);
}

void Wood_Class::LS_Changed()
{
    hooks().set_EDIT_TOP(ls_->Value);
}

void Wood_Class::ScaleMe()
{
    const WoodHooks &h = hooks();
    const qint64 woodWidth = Wood_Width;
    qint64 left = 0;
    // In a window 1000 wide the right panel starts at 978.
    if (woodType != 0)
        left = h.windowWidth() - woodWidth;
    const qint64 tall = h.Wood_Height();
    setGeometry(int(left), 0, int(woodWidth), int(tall));
}

void Wood_Class::reDraw(bool)
{
    update();
}

void Wood_Class::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const qint64 top = hooks().ToolBarHeight();
    // With a toolbar of 62, a panel 740 tall gets a bar 658 high.
    ls_->setGeometry(ls_->x(), int(top), ls_->width(), int(height() - top - 20));
}

void Wood_Class::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage wood = (woodType == 0 ? x_m_wood_L::m_wood_L() : x_m_wood_R::m_wood_R());
    g.drawImage(QRectF(0, 0, 22, height()), wood, QRectF(0, 0, 22, 740));
}

void Wood_Class::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (woodType == 0)
        return;
    ls_->setVisible(hooks().set_ScrollVertic());
}

void Wood_Class::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // Moving onto the bar, a child, sends the panel no leave event, so it stays usable.
    if (woodType != 0)
        ls_->setVisible(false);
}
