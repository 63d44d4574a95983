/*
 * Drives the scroll bars and the two widgets that hold them, the strip and the wood panel, with
 * synthetic events and direct calls, then checks positions, signals, captions and geometry.
 * HorScrollClass and LscrollClass are tested alone first. The strip and panel tests put lambdas
 * into the static hooks of ScrollCont and Wood_Class, which record what the widgets report and
 * answer what they ask. Those hooks are shared by the whole process and capture the fixture, so
 * SetUp fills them anew for each test and TearDown follows up.
 */
#include <gtest/gtest.h>

#include "WidgetEvents.h"
#include "app/CoreWiring.h"
#include "library/Libraries.h"
#include "model/Group_Voice_Module.h"
#include "model/ModeControls.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "model/VAV_Mode_Module.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/HorScrollClass.h"
#include "widgets/ui/LscrollClass.h"
#include "widgets/ui/ScrollCont.h"
#include "widgets/ui/Wood_Class.h"

#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>

#include <vector>

namespace
{

using namespace WidgetEvents;

// A horizontal bar with range 0 to 50 and a 40 pixel thumb. Less the two 16 pixel ends, the thumb
// travels 156 - 32 - 40 = 84 pixels, or 1.68 per step, so value 10 puts its edge at 16 + 16.8, cut
// to 32. Without a parent the caller owns the bar.
HorScrollClass *zoomBar(QWidget *parent = nullptr)
{
    auto *bar = new HorScrollClass(parent);
    bar->resize(156, 15);
    bar->Orient = 1;
    bar->Max = 50;
    bar->LargeChange = 5;
    bar->slidSize = 40;
    return bar;
}

TEST(HorScrollTest, PressesStepPageOrGrabTheThumb)
{
    std::unique_ptr<HorScrollClass> bar(zoomBar());
    // At value 10 the thumb reaches from 32 to 72, so x = 73 already pages by LargeChange, from 10
    // to 15. Pressing the thumb without moving it leaves the value alone.
    struct Case {
        qint64 start;
        qreal x;
        qint64 expected;
    } cases[] = {
        {10, 5, 9},    // end zone: one step
        {10, 150, 11}, // far end zone
        {10, 20, 5},   // track before the thumb: a page
        {10, 100, 15}, // track after the thumb
        {10, 33, 10},  // on the thumb's first pixel (top 32): no change
        {10, 72, 10},  // on its last pixel
        {10, 73, 15},  // one pixel beyond it
        {0, 5, 0},     // clamped: nothing
    };
    QSignalSpy changed(bar.get(), &HorScrollClass::Changed);
    for (const Case &k : cases) {
        bar->SetValue(k.start);
        // Cleared after the start value is set, so that the count covers the press and release
        // alone.
        changed.clear();
        press(bar.get(), {k.x, 7});
        release(bar.get(), {k.x, 7});
        EXPECT_EQ(bar->mValue, k.expected) << k.start << " at " << k.x;
        // A press that ends where it began, on the thumb or clamped at 0, must stay silent.
        EXPECT_EQ(changed.count(), k.expected != k.start ? 1 : 0) << k.x;
    }
}

// Upright, an end zone moves by LargeChange, here from 0 to 10, where the horizontal bar moves by
// one.
TEST(HorScrollTest, VerticalEndZonesPageAndTheThumbDrags)
{
    HorScrollClass bar;
    bar.resize(16, 300);
    bar.Orient = 0;
    bar.Max = 100;
    bar.LargeChange = 10;
    press(&bar, {8, 5});
    EXPECT_EQ(bar.mValue, 0);
    press(&bar, {8, 295});
    EXPECT_EQ(bar.mValue, 10);

    // Grab the thumb anywhere: its centre jumps under the pointer.
    const qint64 top = bar.CalculateTop();
    press(&bar, {8, qreal(top + 2)});
    // The pointer is taken as the thumb's centre: 141 less the 16 pixel end and half of the 50
    // pixel thumb leaves 100. One step is (300 - 50 - 32) / 100 = 2.18 pixels, and 100 / 2.18 =
    // 45.87 is cut to 45.
    drag(&bar, {8, 16 + 25 + 100});
    EXPECT_EQ(bar.mValue, qint64(100 / ((300.0 - 50 - 32) / 100)));
    drag(&bar, {8, 1000});
    EXPECT_EQ(bar.mValue, 100);
    // The release ends the grab, so the next move must leave the value at 100.
    release(&bar, {8, 1000});
    drag(&bar, {8, 20});
    EXPECT_EQ(bar.mValue, 100) << "no drag without a press on the thumb";
}

// Changed carries the new position while mValue still holds the old one, so a handler has to use
// its argument. The pair {50, 20} shows both: the argument is already clamped, the field is not
// yet written.
TEST(HorScrollTest, ChangedSeesTheOldPositionAndOnlyRealChangesRaise)
{
    std::unique_ptr<HorScrollClass> bar(zoomBar());
    std::vector<std::pair<qint64, qint64>> seen; // (argument, mValue during the handler)
    QObject::connect(bar.get(), &HorScrollClass::Changed, [&](qint64 v) {
        seen.push_back({v, bar->mValue});
    });
    bar->SetPosition(20, true);
    bar->SetPosition(20, true);
    bar->SetPosition(99, true); // clamped to 50
    bar->SetPosition(70, true); // clamped to 50: the same, nothing
    // With false the position is stored but no signal goes out, which is why 3 is missing from the
    // list.
    bar->SetPosition(3, false);
    EXPECT_EQ(seen, (std::vector<std::pair<qint64, qint64>>{{20, 0}, {50, 20}}));
    EXPECT_EQ(bar->mValue, 3);
}

// The size of the turn does not count: 360 moves one step, as 120 would. Turning away from the
// user raises the value, and a sideways turn is ignored.
TEST(HorScrollTest, WheelStepsOncePerEventOnTheVerticalDeltaOnly)
{
    std::unique_ptr<HorScrollClass> bar(zoomBar());
    bar->SetValue(10);
    wheel(bar.get(), 0, 360); // away from the user, three notches at once
    EXPECT_EQ(bar->mValue, 11);
    wheel(bar.get(), 0, -120);
    EXPECT_EQ(bar->mValue, 10);
    wheel(bar.get(), 120, 0);
    EXPECT_EQ(bar->mValue, 10);
}

TEST(HorScrollTest, ABarWithoutARangeStillPaintsAndTakesPresses)
{
    // A host that empties the range (or never sets it) must not bring the
    // geometry down with a division by zero.
    for (qint64 max : {0, -1}) {
        std::unique_ptr<HorScrollClass> bar(zoomBar());
        bar->Max = max;
        // Grabbing paints the bar without a window on screen, so the drawing code meets the empty
        // range as well as the mouse code below.
        EXPECT_FALSE(bar->grab().isNull());
        press(bar.get(), {100, 7});
        drag(bar.get(), {120, 7});
        release(bar.get(), {120, 7});
        EXPECT_EQ(bar->mValue, 0);
        LscrollClass side;
        side.resize(15, 400);
        side.Max = max;
        EXPECT_FALSE(side.grab().isNull());
        side.Mouse_Down(7, 200);
        side.Mouse_Drag(7, 300);
        EXPECT_EQ(side.Value, 0);
    }
}

// LscrollClass stores first and signals after, the reverse of HorScrollClass, so its handlers may
// read Value.
TEST(LscrollTest, ChangedComesAfterTheNewPositionIsStored)
{
    LscrollClass bar;
    bar.resize(280, 16);
    bar.Orient = 1;
    std::vector<qint64> seen;
    QObject::connect(&bar, &LscrollClass::Changed, [&] { seen.push_back(bar.Value); });
    bar.SetPosition(30);
    bar.SetPosition(30);
    // Mouse_Down answers whether the thumb was grabbed. This press hits the end zone and steps
    // from 30 to 29, hence false; the next one hits the thumb's last pixel and gives true without
    // a change.
    EXPECT_TRUE(bar.Mouse_Down(5, 8) == false);
    EXPECT_TRUE(bar.Mouse_Down(bar.CalculateTop() + 42, 8));
    // 243 - 16 - 21 = 206 is the whole travel of the 42 pixel thumb (280 - 32 - 42), so the bar
    // lands on 100.
    bar.Mouse_Drag(243, 8);
    EXPECT_FALSE(bar.Mouse_Wheel(0, -1));
    EXPECT_EQ(seen, (std::vector<qint64>{30, 29, 100}));
    EXPECT_EQ(bar.Value, 100) << "the wheel past the end changes nothing";
}

TEST(LscrollTest, LinkedListSetsTheRangeVisibilityAndFollowsTheBar)
{
    QListWidget list;
    list.resize(200, 100);
    list.setUniformItemSizes(true);
    LscrollClass bar;
    bar.resize(16, 100);
    bar.LSB = &list;
    for (int i = 0; i < 3; ++i)
        list.addItem(QStringLiteral("row %1").arg(i));
    // Whole rows that fit the list's height. With rows 20 high that would be 100 / 20 = 5, and 40
    // rows would give a Max of 40 - 5 + 1 = 36.
    const qint64 fit = list.height() / list.sizeHintForRow(0);
    bar.SetMax();
    EXPECT_TRUE(bar.isHidden()) << "hidden while every row fits";

    for (int i = 3; i < 40; ++i)
        list.addItem(QStringLiteral("row %1").arg(i));
    bar.SetMax();
    EXPECT_FALSE(bar.isHidden());
    EXPECT_EQ(bar.Max, 40 - fit + 1);
    // The list sets the range of its own bar when it is laid out. Before that, the position passed
    // on below would be clamped away.
    list.show();
    QCoreApplication::processEvents();
    bar.SetPosition(7);
    EXPECT_EQ(list.verticalScrollBar()->value(), 7);
}

// Records what the strip sends through its hooks. The lambdas capture this fixture, which is
// destroyed after its test, so they must not be called later.
class StripTest : public ::testing::Test
{
  protected:
    Libraries libraries;
    struct ViewMode {
        bool horizontal;
        float zoom;
        bool deferred;
    };
    std::vector<qint64> scrolled;
    std::vector<ViewMode> viewModes;
    int toggles = 0;
    // Read by the hook at the moment of the call, so a test may flip it halfway.
    bool stackShown = false;

    void SetUp() override
    {
        // Comes before the assignments below, so that the test's own hooks are the last ones set.
        CoreWiring::joinFloors(libraries);
        auto &h = ScrollCont::hooks();
        h.set_EDIT_LEFT = [this](qint64 p) { scrolled.push_back(p); };
        h.Change_ViewMode = [this](bool hor, float z, bool d) { viewModes.push_back({hor, z, d}); };
        h.ToggleView = [this] { ++toggles; };
        h.stackPanelVisible = [this] { return stackShown; };
        // The editor's layout and zoom as the strip reads them.
        PanelLayout::current().is_HOR = true;
        PanelLayout::current().ScaleED = 0.75f;
        h.SectionName = [](qint64 n) { return QStringLiteral("S%1").arg(n); };
    }
    void TearDown() override { CoreWiring::joinFloors(libraries); }
};

TEST_F(StripTest, LaysItsControlsOutSideBySideForEachMode)
{
    ScrollCont strip;
    strip.show();
    // A left edge of -1 marks a hidden button and is not compared. The scroll bar takes the room
    // that hidden buttons leave: 654 wide with both shown, 710 with one, 790 with none.
    struct Case {
        qint64 mode, layer;
        int scrollWidth, abLeft, hvLeft;
        bool abShown, hvShown;
    } cases[] = {
        {0, 0, 710, -1, 712, false, true},
        {1, 1, 654, 656, 713, true, true},
        {2, 2, 654, 656, 713, true, true},
        {2, 0, 790, -1, -1, false, false},
    };
    for (const Case &k : cases) {
        ModeControls::setMode(k.mode);
        ModeControls::setLayer(k.layer);
        // The second round must give the same geometry, so ResizeS may not build on what the first
        // round left behind.
        for (int twice = 0; twice < 2; ++twice) {
            strip.resize(950, 16);
            strip.ResizeS();
            EXPECT_EQ(strip.HorEScr()->geometry(), QRect(1, 0, k.scrollWidth, 15))
                << k.mode << "/" << k.layer;
            EXPECT_EQ(strip.TOGGLE_AB()->isVisibleTo(&strip), k.abShown);
            EXPECT_EQ(strip.TOGGLE_HV()->isVisibleTo(&strip), k.hvShown);
            if (k.abShown) {
                EXPECT_EQ(strip.TOGGLE_AB()->x(), k.abLeft);
            }
            if (k.hvShown) {
                EXPECT_EQ(strip.TOGGLE_HV()->x(), k.hvLeft);
            }
            // The zoom bar keeps its place whichever buttons are shown.
            EXPECT_EQ(strip.HorScale()->x(), 793);
        }
    }
}

TEST_F(StripTest, ThumbNamesTheSectionInView)
{
    ScrollCont strip;
    // The section does not simply follow the position: 4 gives S8 and 5 gives S6. The layout
    // matters too, as position 6 has no caption in the vertical one, while 8 and 9 still have
    // theirs in the horizontal one.
    struct Case {
        qint64 position;
        bool horizontal;
        const char *caption;
    } cases[] = {
        {0, true, "S1"}, {4, true, "S8"}, {5, true, "S6"},  {8, true, "S12"}, {9, true, "S10"},
        {10, true, ""},  {13, true, ""},  {5, false, "S6"}, {6, false, ""},
    };
    for (const Case &k : cases) {
        PanelLayout::current().is_HOR = k.horizontal;
        strip.HorEScr()->SetValue(k.position);
        EXPECT_EQ(strip.HorEScr_GetCaption(), QString::fromLatin1(k.caption)) << k.position;
    }
    // The stack panel overrides the section: position 0 named S1 above and now gives an empty
    // caption.
    stackShown = true;
    strip.HorEScr()->SetValue(0);
    EXPECT_TRUE(strip.HorEScr_GetCaption().isEmpty());

    strip.HorEScr()->SetPosition(4, true);
    // One entry proves that the SetValue calls above did not reach the scroll hook, while
    // SetPosition with true did.
    EXPECT_EQ(scrolled, (std::vector<qint64>{4}));
}

// The percentage is the position plus 50, so the range 0 to 50 reads as 50% to 100%. The zoom
// handed to the hook is that number times 0.01, and it is sent as deferred.
TEST_F(StripTest, ZoomBarReadsInPercentAndSetsTheZoom)
{
    ScrollCont strip;
    strip.show();
    EXPECT_EQ(strip.HorScale()->LargeChange, 1);
    EXPECT_EQ(strip.HorScale_GetCaption(), QStringLiteral("50%"));
    strip.HorScale()->SetPosition(25, true);
    EXPECT_EQ(strip.HorScale_GetCaption(), QStringLiteral("75%"));
    strip.HorScale()->SetPosition(50, true);
    strip.HorScale()->SetPosition(3, true);
    ASSERT_EQ(viewModes.size(), 3u);
    EXPECT_FLOAT_EQ(viewModes[0].zoom, 0.75f);
    EXPECT_FLOAT_EQ(viewModes[1].zoom, 1.0f);
    EXPECT_FLOAT_EQ(viewModes[2].zoom, float(53 * 0.01));
    EXPECT_TRUE(viewModes[2].deferred);
    EXPECT_TRUE(viewModes[2].horizontal);
}

TEST_F(StripTest, TogglesSwitchLayoutAndView)
{
    ScrollCont strip;
    strip.show();
    EXPECT_EQ(strip.TOGGLE_HV()->Caption, QStringLiteral("VERTICAL"));
    // View A shows when the strip opens: the button offers view B.
    EXPECT_EQ(strip.TOGGLE_AB()->Caption, QStringLiteral("VIEW B"));
    EXPECT_EQ(strip.TOGGLE_HV()->Style, 202);
    click(strip.TOGGLE_HV(), {10, 7});
    ASSERT_EQ(viewModes.size(), 1u);
    EXPECT_FALSE(viewModes[0].horizontal);
    // Switching the layout keeps the zoom set in PanelLayout and, unlike the zoom bar, asks for
    // the change at once.
    EXPECT_FLOAT_EQ(viewModes[0].zoom, 0.75f);
    EXPECT_FALSE(viewModes[0].deferred);
    click(strip.TOGGLE_AB(), {10, 7});
    EXPECT_EQ(toggles, 1);
}

// Stands in for the window around the wood panels: the hooks supply its sizes, say whether the
// content is taller and collect the scroll positions sent back.
class WoodTest : public ::testing::Test
{
  protected:
    bool contentTaller = true;
    std::vector<qint64> tops;

    void SetUp() override
    {
        auto &h = Wood_Class::hooks();
        h.set_ScrollVertic = [this] { return contentTaller; };
        h.set_EDIT_TOP = [this](qint64 v) { tops.push_back(v); };
        h.windowWidth = [] { return 1200; };
        h.Wood_Height = [] { return 670; };
        h.ToolBarHeight = [] { return 62; };
    }
    // The hooks capture the fixture, so they may not outlive it.
    void TearDown() override { AnyHook::clearAll("Wood_Class::"); }

    static void enter(QWidget *w)
    {
        QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(w, &e);
    }
    static void leave(QWidget *w)
    {
        QEvent e(QEvent::Leave);
        QCoreApplication::sendEvent(w, &e);
    }
};

TEST_F(WoodTest, PanelsTakeTheWindowsHeightAndTheRightOneItsEdge)
{
    QWidget window;
    window.resize(1200, 670);
    window.show();
    // The panels are children of the window but live on the stack. Declared after it, they are
    // destroyed first and leave its child list, so the window does not delete them again.
    Wood_Class left(&window), right(&window);
    right.woodType = 1;
    left.show();
    right.show();
    left.ScaleMe();
    right.ScaleMe();
    EXPECT_EQ(left.geometry(), QRect(0, 0, 22, 670));
    EXPECT_EQ(right.geometry(), QRect(1200 - 22, 0, 22, 670));
    // The bar starts below the 62 pixel tool bar and ends 20 pixels above the bottom: 670 - 62 -
    // 20 = 588.
    EXPECT_EQ(right.LS()->geometry(), QRect(3, 62, 15, 588));
}

TEST_F(WoodTest, OnlyTheRightPanelShowsItsBarAndOnlyWhileTheContentIsTaller)
{
    QWidget window;
    window.show();
    Wood_Class left(&window), right(&window);
    right.woodType = 1;
    left.show();
    right.show();
    enter(&left);
    EXPECT_TRUE(left.LS()->isHidden());
    enter(&right);
    EXPECT_FALSE(right.LS()->isHidden());
    leave(&right);
    EXPECT_TRUE(right.LS()->isHidden());
    // The hook is asked again on entering, so the changed answer takes effect without a new panel.
    contentTaller = false;
    enter(&right);
    EXPECT_TRUE(right.LS()->isHidden());

    // Max has to be set before the position, which is clamped to it. The position reaches
    // set_EDIT_TOP although the bar is hidden.
    right.LS()->Max = 12;
    right.LS()->SetPosition(3);
    EXPECT_EQ(tops, (std::vector<qint64>{3}));
}

} // namespace
