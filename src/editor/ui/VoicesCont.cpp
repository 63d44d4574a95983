/*
 * Arranges the editor area: one or two voice panels, or the stack panel beside its list, above a
 * scroll strip at the bottom. Changes of size, mode, zoom, view or vertical offset are laid out by
 * setBounds_ED, which reads the shared mode and layout state and takes positions from the Edit_
 * functions. Sideways scrolling goes another way: set_EDIT_LEFT turns a bar position into an
 * arrangement number, set_Arragement passes it to the panels in use, and the panels' arranged
 * callbacks bring the bar into line with DispIndexL.
 */
#include "editor/ui/VoicesCont.h"

#include "editor/ui/EditACon.h"
#include "editor/ui/EditViewModule.h"
#include "editor/ui/EditViews.h"
#include "editor/ui/Section_Class.h"
#include "editor/ui/StackCont.h"
#include "editor/ui/StackList_cont.h"
#include "model/Group_Voice_Module.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Module.h"
#include "widgets/ScrollGeometry.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/Graph_Module.h"
#include "widgets/ui/HorScrollClass.h"
#include "widgets/ui/LscrollClass.h"
#include "widgets/ui/ScrollCont.h"
#include "widgets/ui/Wood_Class.h"

#include <QPainter>

#include <cmath>

PlaceholderPanel::PlaceholderPanel(const QString &n, QWidget *parent) : QWidget(parent), name(n)
{
    // Qt does not erase the background of such a widget, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlaceholderPanel::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.fillRect(rect(), ModelSelect::back_edit_color());
    QFont f = font();
    f.setPixelSize(18);
    f.setBold(true);
    g.setFont(f);
    g.setPen(QColor(0x90, 0x90, 0x8c));
    g.drawText(rect(), Qt::AlignCenter, name);
}

VoicesCont::VoicesCont(Libraries &libraries, QWidget *parent)
    : QWidget(parent), edPB_(new EditACon(this)), edPA_(new EditACon(this)), scrollC_(new ScrollCont(this)),
      stackC_(new StackCont(this)), sbl_(new StackList_cont(libraries, this))
{
    // The sizes set here are only starting values; setBounds lays out the area for its real size.
    resize(300, 300);
    edPB_->setGeometry(156, 93, 154, 16);
    edPB_->hide();
    edPA_->setGeometry(187, 308, 342, 92);
    scrollC_->setGeometry(20, 20, 950, int(StripHeight));
    timerSc_.setInterval(100);
    // Starting a running timer begins its 100 ms again, so a burst of deferred changes ends in a
    // single layout.
    timerSc_.setSingleShot(true);
    connect(&timerSc_, &QTimer::timeout, this, &VoicesCont::TimerSc_Action);
    stackC_->setGeometry(284, 39, 530, 125);
    stackC_->hide();
    sbl_->setGeometry(64, 203, 302, 22);
    sbl_->hide();
    connect(edPB_, &EditACon::OpenMe, this, &VoicesCont::EdPB_OpenMe);
    auto arranged = [this] {
        scrollC_->HorEScr()->SetPosition(EditViews::current().DispIndexL - 1, false);
        // WoodL is null until it is set from outside, so the callbacks must work without it.
        if (WoodL)
            WoodL->reDraw(false);
    };
    edPA_->arranged = arranged;
    edPB_->arranged = arranged;
    stackC_->arranged = [this] {
        // The strip's positions name the stack sections 20, 24 and 23.
        static constexpr qint64 stackFirst[] = {0, 20, 24, 23};
        // This is the reverse of the table in set_EDIT_LEFT: DispIndexL 24 gives position 2, and a
        // value not in the table gives 0.
        qint64 position = 0;
        for (qint64 p = 1; p <= 3; ++p)
            if (stackFirst[p] == EditViews::current().DispIndexL)
                position = p;
        scrollC_->HorEScr()->SetPosition(position, false);
        if (WoodL)
            WoodL->reDraw(false);
    };
    // The arranged callbacks are already in place here, so an arrangement made during these calls
    // finds them.
    edPB_->Event_Open();
    edPA_->Event_Open();
    stackC_->Event_Open();
    Event_Open();
}

void VoicesCont::EdPB_OpenMe()
{
    edPB_->LYR = 1;
}

void VoicesCont::Event_Open()
{
    // The constructor has already called this; another call must not push sections that have since
    // been placed off the panel again.
    if (opened_)
        return;
    opened_ = true;
    for (qint64 k = 1; k <= 14; ++k) {
        Section_Class *a = edPA_->ParSection(k);
        a->HideMe();
        // Sections wait hidden, far to the left, until an arrangement places them.
        a->move(-3000, a->y());
        Section_Class *b = edPB_->ParSection(k);
        b->HideMe();
        b->move(-3000, b->y());
        b->LAYR = 1;
    }
}

void VoicesCont::TimerSc_Action()
{
    // Both panels are hidden while they are rearranged; setBounds_ED shows again what the mode
    // needs.
    edPA_->hide();
    edPB_->hide();
    setBounds_ED();
    scrollC_->ResizeS();
}

qint64 VoicesCont::Edit_Left() const
{
    return 0;
}

qint64 VoicesCont::Edit_Width() const
{
    return qMax<qint64>(10, width() - Edit_Left());
}

qint64 VoicesCont::Edit_Top_A() const
{
    // Zero or negative for scroll positions from 0 up: position 3 gives -60 and moves the panels
    // up by 60 pixels.
    return offset_TOP;
}

namespace
{
qint64 panelCap()
{
    // Full panel height for the layout at the current zoom, cut to whole pixels: the vertical
    // layout at 0.5 gives 610.
    const float p = PanelLayout::current().is_HOR ? 620.0f : 1220.0f;
    return qint64(p * PanelLayout::current().ScaleED);
}
} // namespace

qint64 VoicesCont::Edit_Height_A() const
{
    // Subtracting a negative offset lengthens the panel so that it still reaches the strip: height
    // 500 and offset -60 give 500 - 16 + 60 = 544, unless the cap is lower. In a very low window
    // the result can be negative, so setBounds_ED raises it to 0.
    return qMin(height() - StripHeight - offset_TOP, panelCap());
}

qint64 VoicesCont::Edit_Height_B() const
{
    if (!VAV_Mode_Module::EDIT_B())
        return 10;
    // The lower panel gets what the upper one leaves: height 900 in the horizontal layout at zoom
    // 1 and offset 0 leaves 900 - 16 - 620 = 264. A result of 10 means no room, and Edit_Top_B
    // then parks the panel at -4000.
    const qint64 rest = height() - StripHeight - offset_TOP - Edit_Height_A();
    return qMax<qint64>(10, qMin(rest, panelCap()));
}

qint64 VoicesCont::Edit_Top_B() const
{
    if (VAV_Mode_Module::EDIT_B() && Edit_Height_B() >= 11) {
        // Reads the upper panel's actual height, so that panel must be placed before this is
        // called.
        const EditACon *top = EditViews::current().ViewToggled ? edPB_ : edPA_;
        return top->height() + offset_TOP;
    }
    return -4000;
}

qint64 VoicesCont::Edit_Height_S() const
{
    // The stack panel's height is 620 at zoom 1 in both layouts, unlike panelCap.
    return qMin(height() - StripHeight - offset_TOP, qint64(620.0f * PanelLayout::current().ScaleED));
}

void VoicesCont::setBounds_ED()
{
    // Tested before double and split, so a chosen layer shows the voice panels even if one of
    // those also holds.
    if (VAV_Mode_Module::is_LOWER() || VAV_Mode_Module::is_UPPER()) {
        stackC_->hide();
        sbl_->hide();
    } else if (VAV_Mode_Module::is_DOUBLE() || VAV_Mode_Module::is_SPLIT()) {
        edPA_->hide();
        edPB_->hide();
        stackC_->ScaleSplit();
        stackC_->show();
        sbl_->show();
        sbl_->move(int(Edit_Left()), int(Edit_Top_A()));
        Set_StackBankExpanded(false);
        // The 20 pixels keep the list clear of the 16 pixel strip.
        sbl_->resize(sbl_->width(), int(qMax<qint64>(0, height() - sbl_->y() - 20)));
        sbl_->Bank_Mode();
        const qint64 l = Edit_Left() + sbl_->width();
        stackC_->setSTKBounds(l, Edit_Top_A(), Edit_Width(), qMax<qint64>(0, Edit_Height_S()));
        return;
    } else {
        sbl_->hide();
        stackC_->hide();
    }
    edPA_->ScaleVoice();
    edPB_->ScaleVoice();
    // A panel no taller than nothing is given no height rather than a negative one.
    const qint64 hA = qMax<qint64>(0, Edit_Height_A());
    if (!VAV_Mode_Module::EDIT_B()) {
        edPA_->setVoiceBounds(Edit_Left(), Edit_Top_A(), Edit_Width(), hA);
    } else if (!EditViews::current().ViewToggled) {
        // The upper panel goes first in both branches, because Edit_Top_B takes its height for the
        // lower one.
        edPA_->setVoiceBounds(Edit_Left(), Edit_Top_A(), Edit_Width(), hA);
        edPB_->setVoiceBounds(Edit_Left(), Edit_Top_B(), Edit_Width(), Edit_Height_B());
    } else {
        edPB_->setVoiceBounds(Edit_Left(), Edit_Top_A(), Edit_Width(), hA);
        edPA_->setVoiceBounds(Edit_Left(), Edit_Top_B(), Edit_Width(), Edit_Height_B());
    }
    edPA_->show();
    // Nothing here hides the second panel when it is not needed; Change_ViewMode and
    // TimerSc_Action hide both before they call this.
    if (VAV_Mode_Module::EDIT_B())
        edPB_->show();
}

void VoicesCont::adjust_Scroll()
{
    scrollC_->setGeometry(0, int(height() - StripHeight), int(Edit_Width()), int(StripHeight));
    scrollC_->setFocus();
}

void VoicesCont::setBounds(qint64 left, qint64 top, qint64 width, qint64 height)
{
    // A new size starts again at the top, and the offset must be cleared before the layout that
    // reads it.
    offset_TOP = 0;
    if (left != x() || top != y())
        move(int(left), int(top));
    if (width != this->width() || height != this->height())
        resize(int(width), int(height));
    setBounds_ED();
    adjust_Scroll();
}

void VoicesCont::Change_ViewMode(bool horizontal, float scale, bool deferred)
{
    using namespace Group_Voice_Module;
    EditViews::current().DispIndexL = 0;
    EditViews::current().DispIndexT = 0;
    // Every change of layout, zoom or mode starts the sideways scroll over,
    // so the first position asked for afterwards acts again.
    EditViews::current().mHorScr = EditViews::current().DispIndexL;
    if (horizontal != PanelLayout::current().is_HOR) {
        PanelLayout::current().is_HOR = horizontal;
        Graph_Module::set_Surface();
    }
    // The button names the layout a click would switch to, not the present one.
    scrollC_->TOGGLE_HV()->SetCaption(PanelLayout::current().is_HOR ? QStringLiteral("VERTICAL")
                                                                    : QStringLiteral("HORIZONTAL"));
    PanelLayout::current().ScaleED = scale;
    // Needs the new is_HOR and ScaleED, so it stays below both assignments.
    set_Group_LTWH();
    // mSC holds the zoom of the last reset. It starts at 0, so the first call with a real zoom
    // always resets.
    if (mSC != PanelLayout::current().ScaleED) {
        VAV_Module::reset_VAV();
        mSC = PanelLayout::current().ScaleED;
    }
    if (deferred) {
        timerSc_.start();
    } else {
        edPA_->hide();
        edPB_->hide();
        setBounds_ED();
        scrollC_->ResizeS();
    }
    // Zoom 0.5 is bar value 0, 1.0 is 50 and 1.5 is 100. Rounding matters: 0.7 as a float lies
    // slightly below 0.7, and cutting off would give 19 instead of 20.
    scrollC_->HorScale()->SetValue(qint64(std::lround(double(scale) * 100.0 - 50.0)));
}

void VoicesCont::ToggleView()
{
    EditViews::current().ViewToggled = !EditViews::current().ViewToggled;
    scrollC_->TOGGLE_AB()->SetCaption(EditViews::current().ViewToggled ? QStringLiteral("VIEW A")
                                                                       : QStringLiteral("VIEW B"));
    setBounds_ED();
}

void VoicesCont::ReturnToViewA()
{
    EditViews::current().ViewToggled = false;
    scrollC_->TOGGLE_AB()->SetCaption(QStringLiteral("VIEW B"));
}

void VoicesCont::set_EDIT_LEFT(qint64 position)
{
    // Returns before the position is stored, so the same position still acts once a panel is
    // shown.
    if (edPA_->isHidden() && stackC_->isHidden())
        return;
    if (position == EditViews::current().mHorScr)
        return;
    EditViews::current().mHorScr = position;
    HorScrollClass *bar = scrollC_->HorEScr();
    qint64 arrangement = position;
    if (VAV_Mode_Module::is_STACK()) {
        bar->SetMax(3);
        // Stack positions stand for section numbers, so position 2 asks for 24. A position outside
        // the table is passed on as it is.
        static constexpr qint64 stackFirst[] = {0, 20, 24, 23};
        if (position >= 0 && position <= 3)
            arrangement = stackFirst[position];
    } else if (PanelLayout::current().is_HOR) {
        bar->SetMax(9);
        static constexpr qint64 first[] = {1, 2, 3, 4, 8, 6, 9, 11, 12, 10};
        // Position 4 asks for arrangement 8; a position outside 0 to 9 falls back to 10, the same
        // as position 9.
        arrangement = position >= 0 && position <= 9 ? first[position] : 10;
    } else {
        bar->SetMax(5);
        static constexpr qint64 first[] = {1, 2, 3, 4, 8, 6};
        if (position >= 0 && position <= 5)
            arrangement = first[position];
    }
    set_Arragement(arrangement);
    // Set last, so the requested position stands whatever the arranged callbacks did to the bar.
    bar->SetValue(position);
}

void VoicesCont::set_Arragement(qint64 arrangement)
{
    if (!stackC_->isHidden()) {
        stackC_->ArrangeSTK_Edit(arrangement);
        return;
    }
    edPA_->ArrangeEdit(arrangement);
    if (VAV_Mode_Module::EDIT_B())
        edPB_->ArrangeEdit(arrangement);
}

void VoicesCont::set_EDIT_TOP(qint64 position)
{
    // One step of the vertical bar is 20 pixels. Only the panels move; the strip stays at the
    // bottom, so adjust_Scroll is not needed.
    offset_TOP = -20 * position;
    setBounds_ED();
}

bool VoicesCont::set_ScrollVertic()
{
    if (!stackC_->isHidden() || isHidden())
        return false;
    const float p = PanelLayout::current().is_HOR ? 620.0f : 1220.0f;
    // Two panels need twice the height: horizontal at zoom 1 needs 1240, so a height of 900 shows
    // 884 and leaves 356 pixels to scroll.
    const qint64 needed = VAV_Mode_Module::EDIT_B() ? qint64(p * PanelLayout::current().ScaleED * 2.0f)
                                                    : qint64(p * PanelLayout::current().ScaleED);
    const qint64 visible = height() - StripHeight;
    if (visible >= needed)
        return false;
    // Without WoodR the answer is still true; only the bar's range is left unset.
    if (WoodR)
        WoodR->LS()->Max = ScrollGeometry::verticalScrollSteps(needed - visible);
    return true;
}

void VoicesCont::Set_StackBankExpanded(bool)
{
    // The stack list is never expanded: the button that would ask for it changes nothing.
}

void VoicesCont::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.fillRect(rect(), ModelSelect::back_edit_color());
}
