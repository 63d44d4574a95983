/*
 * Lays out a strip of two horizontal scroll bars and two buttons and passes their changes to a
 * shared set of hooks. The left bar picks a panel section, the right one the zoom; one button
 * switches between horizontal and vertical layout, the other between two views. The captions are
 * worked out on request from the bars' positions. ResizeS runs on each resize, decides from the
 * voice mode which buttons show, and gives the section bar the width that is left.
 */
#include "widgets/ui/ScrollCont.h"

#include "model/Group_Voice_Module.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "model/VAV_Mode_Module.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/HorScrollClass.h"

namespace
{
ScrollContHooks scrollContHooks;
}

ScrollContHooks &ScrollCont::hooks()
{
    return scrollContHooks;
}

ScrollCont::ScrollCont(QWidget *parent)
    : QWidget(parent), horEScr_(new HorScrollClass(this)), horScale_(new HorScrollClass(this)),
      toggleHV_(new CwkBut(this)), toggleAB_(new CwkBut(this))
{
    resize(950, 26);

    horEScr_->setGeometry(1, 0, 301, 15);
    horEScr_->Orient = 1;
    horEScr_->Max = 13;
    horEScr_->LargeChange = 1;
    horEScr_->slidSize = 120;

    horScale_->setGeometry(595, 0, 156, 15);
    horScale_->Orient = 1;
    // Position 0 stands for 50% and position 50 for 100%; the caption and the zoom both add the
    // same 50.
    horScale_->Max = 50;
    // Holds until the first show, when HorScale_Open sets it to 1.
    horScale_->LargeChange = 5;
    horScale_->slidSize = 40;

    toggleHV_->setGeometry(460, 0, 80, 15);
    toggleAB_->setGeometry(403, 0, 56, 15);
    toggleAB_->setToolTip(QStringLiteral("Toggle Layer A and B view"));
    // ResizeS brings this button out in the upper and lower modes and hides it in the others.
    toggleAB_->setVisible(false);

    // Each call links one pair, so together they chain the tab order: section bar, zoom bar,
    // layout button, view button.
    setTabOrder(horEScr_, horScale_);
    setTabOrder(horScale_, toggleHV_);
    setTabOrder(toggleHV_, toggleAB_);

    connect(horEScr_, &HorScrollClass::Changed, this, &ScrollCont::HorEScr_Changed);
    horEScr_->GetCaption = [this] { return HorEScr_GetCaption(); };
    connect(horScale_, &HorScrollClass::Changed, this, &ScrollCont::HorScale_Changed);
    horScale_->GetCaption = [this] { return HorScale_GetCaption(); };
    connect(toggleHV_, &CwkBut::OpenMe, this, &ScrollCont::TOGGLE_HV_OpenMe);
    connect(toggleHV_, &CwkBut::Changed, this, &ScrollCont::TOGGLE_HV_Changed);
    connect(toggleAB_, &CwkBut::Changed, this, &ScrollCont::TOGGLE_AB_Changed);
    connect(toggleAB_, &CwkBut::OpenMe, this, &ScrollCont::TOGGLE_AB_OpenMe);
}

void ScrollCont::showEvent(QShowEvent *event)
{
    // The set-up runs on the first show alone, ahead of the base handler; later shows leave the
    // controls as they are.
    if (!opened_) {
        opened_ = true;
        HorScale_Open();
        // The hidden view button opens too, so its look is set before it first shows.
        toggleAB_->Open();
    }
    QWidget::showEvent(event);
}

void ScrollCont::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ResizeS();
}

// Translates a bar position into a section number, with 0 for none. Position 4 is section 8 in
// both layouts, while position 6 is section 9 in the horizontal layout and none in the vertical
// one. A table and the bound tested against it must change together.
qint64 ScrollCont::sectionAt(qint64 position, bool horizontalLayout)
{
    static constexpr qint64 horizontalSections[] = {1, 2, 3, 4, 8, 6, 9, 11, 12, 10};
    static constexpr qint64 verticalSections[] = {1, 2, 3, 4, 8, 6};
    if (position < 0)
        return 0;
    if (horizontalLayout)
        return position < 10 ? horizontalSections[position] : 0;
    return position < 6 ? verticalSections[position] : 0;
}

QString ScrollCont::HorEScr_GetCaption()
{
    const ScrollContHooks &h = hooks();
    // The section names belong to the program panel, so the bar has no caption while the stack
    // panel shows.
    if (h.stackPanelVisible())
        return {};
    const qint64 section = sectionAt(horEScr_->mValue, PanelLayout::current().is_HOR);
    if (section == 0)
        return {};
    return h.SectionName(section);
}

void ScrollCont::HorEScr_Changed(qint64 position)
{
    hooks().set_EDIT_LEFT(position);
}

void ScrollCont::HorScale_Open()
{
    horScale_->LargeChange = 1;
}

void ScrollCont::HorScale_Changed(qint64 position)
{
    // Position 25 gives a zoom of 0.75. The layout direction is passed on unchanged.
    const float zoom = float(double(position + 50) * 0.01);
    hooks().Change_ViewMode(PanelLayout::current().is_HOR, zoom, true);
}

QString ScrollCont::HorScale_GetCaption()
{
    return QString::number(horScale_->mValue + 50) + QLatin1Char('%');
}

void ScrollCont::TOGGLE_HV_OpenMe()
{
    toggleHV_->SetMe(QStringLiteral("VERTICAL"), 9999, 202);
}

void ScrollCont::TOGGLE_AB_OpenMe()
{
    // The button names the view a click brings; view A shows when the strip opens.
    toggleAB_->SetMe(QStringLiteral("VIEW B"), 9999, 202);
}

void ScrollCont::TOGGLE_HV_Changed()
{
    // The reverse of a zoom change: the direction flips and the current scale is kept.
    hooks().Change_ViewMode(!PanelLayout::current().is_HOR, PanelLayout::current().ScaleED, false);
}

void ScrollCont::TOGGLE_AB_Changed()
{
    hooks().ToggleView();
}

// Places the controls from left to right with one-unit gaps and lets the section bar take up the
// slack. With the widths set in the constructor and a strip of 950, the upper and lower modes give
// a bar of 654, the view button at 656, the layout button at 713 and the zoom bar at 793.
void ScrollCont::ResizeS()
{
    const int w = width();
    const int wS = horScale_->width();
    const int wHV = toggleHV_->width();
    const int wAB = toggleAB_->width();
    horEScr_->move(1, horEScr_->y());
    if (VAV_Mode_Module::is_UPPER() || VAV_Mode_Module::is_LOWER()) {
        toggleAB_->setVisible(true);
        toggleHV_->setVisible(true);
        horEScr_->resize(w - wS - wHV - wAB - 4, horEScr_->height());
        toggleAB_->move(horEScr_->x() + horEScr_->width() + 1, toggleAB_->y());
        toggleHV_->move(toggleAB_->x() + wAB + 1, toggleHV_->y());
    } else if (VAV_Mode_Module::is_DOUBLE() || VAV_Mode_Module::is_SPLIT()) {
        // In the double and split modes neither button shows, and the section bar takes their
        // room: 790 of 950.
        toggleAB_->setVisible(false);
        toggleHV_->setVisible(false);
        horEScr_->resize(w - wS - 4, horEScr_->height());
    } else {
        toggleAB_->setVisible(false);
        toggleHV_->setVisible(true);
        // In the remaining modes only the layout button shows, so the bar is 710 wide and the
        // button sits at 712.
        horEScr_->resize(w - wS - wHV - 4, horEScr_->height());
        toggleHV_->move(horEScr_->x() + horEScr_->width() + 1, toggleHV_->y());
    }
    // The zoom bar is placed from the right edge, independent of the mode.
    horScale_->move(w - wS - 1, horScale_->y());
}
