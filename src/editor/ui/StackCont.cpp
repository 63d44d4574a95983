/*
 * Lays five sections out in a row that begins with a chosen one, with the display and two captions
 * raised above them. Event_Open fills the sections once; setSTKBounds takes the panel's rectangle
 * and calls ArrangeSTK_Edit when the rectangle or the editor scale changed. ArrangeSTK_Edit stores
 * the view in EditViews, where setSTKBounds finds it again for the next arrangement. ScaleSplit
 * rescales but places no section itself.
 */
#include "editor/ui/StackCont.h"

#include "editor/ui/EditViewModule.h"
#include "editor/ui/EditViews.h"
#include "editor/ui/Section_STK_Class.h"
#include "model/Group_Voice_Module.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "model/VAV_Module.h"
#include "widgets/ui/Graph_Module.h"
#include "widgets/ui/OLEDClass.h"

#include <QLabel>
#include <QPainter>

#include <cmath>

namespace
{

QLabel *caption(const QString &text, QWidget *parent, int left, int width)
{
    auto *label = new QLabel(text, parent);
    QFont f = label->font();
    f.setPixelSize(11);
    f.setBold(false);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setGeometry(left, 0, width, 14);
    return label;
}

} // namespace

StackCont::StackCont(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    resize(844, 479);
    // Created in the order of the design: 23, 20, 21, 22, 24.
    for (const qint64 k : {23, 20, 21, 22, 24})
        sections_[size_t(k - VAV_Module::FirstStackSection)] = new Section_STK_Class(k, this);
    oled_ = new OLEDClass(this);
    oled_->showsStack = true;
    oled_->setGeometry(571, 14, 240, 70);
    lowerCap_ = caption(QStringLiteral("LOWER"), this, 118, 300);
    upperCap_ = caption(QStringLiteral("UPPER"), this, 429, 308);
}

Section_STK_Class *StackCont::StackSection(qint64 index) const
{
    // The test keeps the array index within 0 to 4: section 22 is entry 2, while 19 and 25 give
    // null.
    if (index < 20 || index > 24)
        return nullptr;
    return sections_[size_t(index - VAV_Module::FirstStackSection)];
}

void StackCont::Event_Open()
{
    if (opened_)
        return;
    opened_ = true;
    for (qint64 k = VAV_Module::FirstStackSection; k <= VAV_Module::LastStackSection; ++k) {
        StackSection(k)->InitializeMe();
        StackSection(k)->Scale_Sector();
    }
}

void StackCont::ScaleSplit()
{
    for (qint64 k = VAV_Module::FirstStackSection; k <= VAV_Module::LastStackSection; ++k)
        StackSection(k)->Scale_Sector();
    oled_->ScaleMe(PanelLayout::current().ScaleED);
}

void StackCont::ArrangeSTK_Edit(qint64 view)
{
    using namespace Group_Voice_Module;
    EditViews::current().DispIndexL = view;
    EditViewModule::OrganizeEdit(EditViewModule::EditorView);
    // The scroll strip's first position names no section: the panel then
    // starts with the stack section, as it does for view 20.
    const qint64 first = view >= VAV_Module::FirstStackSection && view <= VAV_Module::LastStackSection
                             ? view
                             : VAV_Module::StackMainSection;
    // The chosen section's left edge becomes the origin, with 32 pixels kept free before it. If it
    // starts at 500 and the next one at 700, they land at 32 and 232.
    const qint64 origin = qint64(std::trunc(sec_left(first)));
    const qint64 w = width();
    for (qint64 k = VAV_Module::FirstStackSection; k <= VAV_Module::LastStackSection; ++k) {
        Section_STK_Class *sec = StackSection(k);
        const qint64 x = qint64(std::trunc(double(sec_left(k)) - double(origin) + 32.0));
        const qint64 y = qint64(std::trunc(sec_top(k)));
        // A section that starts beyond the right edge is hidden. One with a negative x is only
        // moved and keeps the visibility it had.
        if (x >= 0 && x > w)
            sec->HideMe();
        else if (x >= 0)
            sec->ShowMe();
        sec->setPosition(x, y);
    }
    if (arranged)
        arranged();
    // The display sits inside the programmer section, also when that is hidden.
    const Section_STK_Class *programmer = StackSection(VAV_Module::StackProgrammerSection);
    const double s = PanelLayout::current().ScaleED;
    // This needs the programmer section's final position, so it follows the loop. The offsets grow
    // with the scale: at 1.5 the display sits 432 right of and 60 below the section's corner.
    oled_->hide();
    oled_->move(int(std::trunc(double(programmer->x()) + 288.0 * s)),
                int(std::trunc(double(programmer->y()) + 40.0 * s)));
    oled_->show();
    oled_->raise();
    lowerCap_->raise();
    upperCap_->raise();
    setFocus();
}

void StackCont::setSTKBounds(qint64 left, qint64 top, qint64 width, qint64 height)
{
    // The widget gets its size first, because ArrangeSTK_Edit reads width() to decide which
    // sections to hide.
    if (left != x() || top != y())
        move(int(left), int(top));
    if (width != this->width() || height != this->height())
        resize(int(width), int(height));
    if (left == mLeft && top == mTop && width == mWidth && height == mHeight) {
        if (mScale == PanelLayout::current().ScaleED)
            return;
        mScale = PanelLayout::current().ScaleED;
    }
    mLeft = left;
    mTop = top;
    mWidth = width;
    mHeight = height;
    ArrangeSTK_Edit(EditViews::current().DispIndexL);
}

void StackCont::paintEvent(QPaintEvent *)
{
    // WA_OpaquePaintEvent tells Qt not to clear the background, so the whole rectangle has to be
    // filled here.
    QPainter g(this);
    g.fillRect(rect(), ModelSelect::back_edit_color());
}
