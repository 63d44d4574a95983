#include "common/BankEdits.h"
#include <gtest/gtest.h>

#include "WidgetEvents.h"
#include "app/CoreWiring.h"
#include "library/Libraries.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "widgets/ui/ArrowButton.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/Graph_Module.h"
#include "widgets/ui/LedCheck.h"
#include "widgets/ui/LedCheckClassStack.h"
#include "widgets/ui/MChannelClass.h"
#include "widgets/ui/MSButton.h"

#include <QSignalSpy>

#include <vector>

namespace
{

using namespace WidgetEvents;

class ButtonTest : public ::testing::Test
{
  protected:
    // Answers the popups opened during a test: pick gets the QMenu and returns the action to
    // choose, and an empty pick dismisses the menu.
    MenuAnswer menu;
    // Button Index and command number of each message, in sending order; the hook's last two
    // arguments are dropped.
    std::vector<std::pair<qint64, qint64>> commands;

    void SetUp() override
    {
        // The hook is static, so it is shared by all CwkBut objects. The lambda holds this
        // fixture's address and must therefore be removed before the fixture dies.
        CwkBut::SendCommandMessage() = [this](qint64 index, qint64 command, qint64, qint64) {
            commands.push_back({index, command});
        };
    }
    // Leaves no hook behind that would write into the commands vector of a finished test.
    void TearDown() override { CwkBut::SendCommandMessage() = nullptr; }
};

// A release clicks for x from 1 to the width and y from 0 to the height, far edges included. With
// 80 by 15, (80, 15) still counts while (81, 7) and (40, 16) do not; 0.5 shows that the left limit
// is 1 and not just anything above 0.
TEST_F(ButtonTest, ReleaseCountsFromTheSecondColumnToTheFarEdges)
{
    struct Case {
        QPointF at;
        bool clicks;
    } cases[] = {
        {{0, 7}, false},  {{0.5, 7}, false}, {{1, 7}, true},   {{80, 7}, true},
        {{80, 15}, true}, {{40, 0}, true},   {{81, 7}, false}, {{40, 16}, false},
    };
    CwkBut b;
    b.resize(80, 15);
    // With 9999 and 202 a click raises Changed and leaves the command hook alone; the 1061 and 201
    // of the next test do the reverse.
    b.SetMe(QStringLiteral("VERTICAL"), 9999, 202);
    QSignalSpy changed(&b, &CwkBut::Changed);
    for (const Case &k : cases) {
        // One button and one spy serve all cases, so without this the counts would add up from
        // case to case.
        changed.clear();
        // The press is at the same inner point each time, so the release point alone decides the
        // outcome.
        press(&b, {10, 7});
        EXPECT_TRUE(b.Down);
        release(&b, k.at);
        EXPECT_FALSE(b.Down);
        EXPECT_EQ(changed.count(), k.clicks ? 1 : 0) << k.at.x() << "," << k.at.y();
    }
    EXPECT_TRUE(commands.empty());
}

TEST_F(ButtonTest, ACommandButtonSendsItsCommandAndNeverRaisesChanged)
{
    CwkBut b;
    b.resize(60, 15);
    // Index travels as the hook's first argument, which is how the receiver tells buttons apart;
    // here it yields the pair 2 and 1061.
    b.Index = 2;
    b.SetMe(QStringLiteral("MIDI"), 1061, 201);
    QSignalSpy changed(&b, &CwkBut::Changed);
    click(&b, {10, 7});
    EXPECT_EQ(changed.count(), 0);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0], (std::pair<qint64, qint64>{2, 1061}));
    EXPECT_FALSE(b.Value) << "a click never lights the button";
}

TEST_F(ButtonTest, MenuButtonPopsItsMenuAndReportsThePosition)
{
    CwkBut b;
    b.resize(100, 16);
    b.SetMe(QStringLiteral("EDIT"), 9999, 202);
    // A dash becomes a separator and still takes a position: Copy 0, Paste 1, Delete 3, Clear All
    // 5. The second argument sets the check mark, so Paste alone is checked.
    for (const char *t : {"Copy", "Paste", "-", "Delete", "-", "Clear All"})
        b.AddMenuItem(QString::fromLatin1(t), QString::fromLatin1(t) == u"Paste", false);
    QSignalSpy status(&b, &CwkBut::MenuStatus);
    QSignalSpy chosen(&b, &CwkBut::PopMenu);
    QSignalSpy changed(&b, &CwkBut::Changed);
    bool rightAsked = false;
    b.Pop_Right = [&] { return rightAsked = true; };

    bool pasteChecked = false;
    bool statusFirst = false;
    // Runs while the popup is open, the moment at which the check marks can be read. MenuStatus
    // must already have been raised once by then, which gives the host its turn before the user
    // sees the entries.
    menu.pick = [&](QMenu &m) {
        statusFirst = status.count() == 1;
        pasteChecked = nth(m, 1)->isChecked() && !nth(m, 0)->isChecked();
        return nth(m, 5);
    };
    click(&b, {10, 8});
    EXPECT_TRUE(statusFirst);
    EXPECT_TRUE(pasteChecked);
    EXPECT_EQ(menu.shownTexts, (QStringList{"Copy", "Paste", "-", "Delete", "-", "Clear All"}));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].toLongLong(), 5) << "separators count as positions";

    // Dismissed: nothing reported. A contextual click is a menu click too.
    menu.pick = nullptr;
    click(&b, {10, 8}, Qt::RightButton);
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(menu.shown, 2);
    // Once a button has menu entries, a right click goes to the menu and Pop_Right is not even
    // asked. The next test covers a button without entries.
    EXPECT_FALSE(rightAsked);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(b.Down);
}

TEST_F(ButtonTest, HostCanTakeOverAContextualClick)
{
    CwkBut b;
    b.resize(100, 16);
    b.SetMe(QStringLiteral("ALL"), 9999, 202);
    QSignalSpy changed(&b, &CwkBut::Changed);
    bool takeOver = true;
    // True from Pop_Right swallows the right click: no Changed, and the button is not left down.
    // False lets the click run on like a left one and raise Changed.
    b.Pop_Right = [&] { return takeOver; };
    click(&b, {10, 8}, Qt::RightButton);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(b.Down);
    takeOver = false;
    click(&b, {10, 8}, Qt::RightButton);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ButtonTest, OpeningResetsTheLitStateBeforeTheHostSetsItUp)
{
    CwkBut b;
    // Lit before the first show, so the handler can tell whether the reset came before or after
    // OpenMe. If the reset came later, it would also wipe what the host sets up.
    b.Value = true;
    bool valueSeenByHost = true;
    QObject::connect(&b, &CwkBut::OpenMe, [&] {
        valueSeenByHost = b.Value;
        b.SetMe(QStringLiteral("VIEW A"), 9999, 202);
    });
    b.resize(56, 15);
    b.show();
    EXPECT_FALSE(valueSeenByHost);
    // Read after both the reset and the host's SetMe, so these are the values a button has once
    // opening is complete.
    EXPECT_EQ(b.FontSize, 11);
    EXPECT_EQ(b.topOffset, 1);
    EXPECT_EQ(b.Justific, 1);
}

TEST(LedBoxes, ClickFlipsTheValueAndReportsAfterTheFlip)
{
    LedCheckClass led;
    LedCheckClassLb captioned;
    msCheckClass square;
    std::vector<bool> seen;
    // The slots read the value while the signal is being raised. A box that signalled before
    // flipping would record false first.
    QObject::connect(&led, &LedCheckClass::Clicked, [&] { seen.push_back(led.Value); });
    QObject::connect(&captioned, &LedCheckClassLb::Clicked, [&] { seen.push_back(captioned.Value); });
    QObject::connect(&square, &msCheckClass::Clicked, [&] { seen.push_back(square.mValue); });
    // These boxes act on the press alone, anywhere in their area. Each starts off, so two presses
    // give true then false, and three boxes give the six entries compared below.
    for (QWidget *w : std::initializer_list<QWidget *>{&led, &captioned, &square}) {
        w->resize(30, 20);
        press(w, {3, 3});
        press(w, {25, 15});
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false, true, false}));

    QSignalSpy clicked(&led, &LedCheckClass::Clicked);
    // Setting the value from code raises no Clicked, so a host does not hear its own changes as
    // user clicks.
    led.SetValue(false);
    EXPECT_EQ(clicked.count(), 0);
}

TEST(LedBoxes, OpeningForcesTheirSizes)
{
    LedCheckClass led;
    // Neither number matches the forced size, so the check below shows that opening overrides both
    // width and height.
    led.resize(140, 13);
    led.show();
    EXPECT_EQ(led.size(), QSize(30, 12));

    // The host may widen it when it opens.
    LedCheckClass wide;
    // The forced size is applied before OpenMe is raised, so the handler's resize has the last
    // word: 146 wide instead of 30.
    QObject::connect(&wide, &LedCheckClass::OpenMe, [&] { wide.resize(146, 12); });
    wide.show();
    EXPECT_EQ(wide.width(), 146);

    msCheckClass square;
    square.resize(22, 16);
    square.show();
    EXPECT_EQ(square.size(), QSize(20, 20));

    LedCheckClassLb captioned;
    captioned.resize(150, 16);
    captioned.show();
    // Unlike the other two, the captioned box keeps the size its host gave it.
    EXPECT_EQ(captioned.size(), QSize(150, 16));
}

// Adds filled banks to the button fixture, since a stack box reads program names for its menu and
// its destination text.
class StackBoxTest : public ButtonTest
{
  protected:
    Libraries libraries;
    void SetUp() override
    {
        CoreWiring::joinFloors(libraries);
        // The base set-up is called by hand because this override hides it; it installs the
        // command hook.
        ButtonTest::SetUp();
        ProgramSession::current().fillBanks(0, 5);
        // Renames the last slot of the last bank offered. The blanks around the name show whether
        // the menu trims it, and the position shows that the end of the list is reached.
        BankEdits::changeProgram(5, 127, [&](VAV_Program &r) { r.SetNameA(QStringLiteral("  Last Pad  ")); });
        Graph_Module::MakeGrayBack();
    }
    void TearDown() override
    {
        ButtonTest::TearDown();
        CoreWiring::joinFloors(libraries);
    }
};

TEST_F(StackBoxTest, HitZonesToggleOrOpenTheMenuOnlyWhileOn)
{
    LedCheckClassStack box;
    box.resize(488, 18);
    box.show();
    EXPECT_TRUE(box.ValueC) << "a box opens switched on";
    QSignalSpy clicked(&box, &LedCheckClassStack::Clicked);

    // The LED zone still includes x 24, while a press at 25 below no longer toggles. The
    // destination zone is probed at 201 and answers only while the box is on.
    press(&box, {24, 5});
    EXPECT_FALSE(box.ValueC);
    EXPECT_EQ(clicked.count(), 1);
    press(&box, {201, 5});
    EXPECT_EQ(menu.shown, 0) << "no menu while the layer is off";
    press(&box, {25, 5});
    press(&box, {200, 5});
    EXPECT_FALSE(box.ValueC);
    EXPECT_EQ(menu.shown, 0);
    // Switches the box back on, after which the same press at 201 that was ignored before opens
    // the menu. The expected 1 is the total for the whole test.
    press(&box, {3, 5});
    press(&box, {201, 5});
    EXPECT_EQ(menu.shown, 1);
}

TEST_F(StackBoxTest, MenuOffersEveryUserSlotByBank)
{
    LedCheckClassStack box;
    box.resize(488, 18);
    box.show();
    QSignalSpy selected(&box, &LedCheckClassStack::SelectItem);
    QStringList firstItems, lastItems;
    struct Pick {
        int bank, slot;
        qint64 expBank, expSlot;
    } picks[] = {{0, 0, 0, 0}, {5, 127, 5, 127}, {2, 9, 2, 9}};
    for (const Pick &p : picks) {
        menu.pick = [&](QMenu &m) -> QAction * {
            // Each bank entry carries a submenu of 128 slots, in 16 groups of 8 programs. Slot 0
            // is G 1 P 1, and slot 127 is G 16 P 8, since 127 / 8 is 15 and the remainder is 7,
            // both counted from one.
            QMenu *sub = nth(m, p.bank)->menu();
            firstItems << sub->actions().first()->text();
            lastItems << sub->actions().last()->text();
            EXPECT_EQ(sub->actions().size(), 128);
            // value() returns null for a missing index instead of reading past the list, so a
            // short menu fails the checks rather than crashing.
            return sub->actions().value(p.slot);
        };
        press(&box, {300, 5});
        ASSERT_EQ(selected.count(), 1);
        EXPECT_EQ(selected[0][0].toLongLong(), p.expBank);
        EXPECT_EQ(selected[0][1].toLongLong(), p.expSlot);
        selected.clear();
    }
    EXPECT_EQ(menu.shownTexts, (QStringList{"Bank VA-Z8", "Bank VE-8 ", "Bank RO-Za ", "Bank DO-RE ",
                                            "Bank VA-V ", "Bank USER "}));
    EXPECT_TRUE(firstItems[0].startsWith(QStringLiteral("G 1 P 1  ")));
    // Entry 1 belongs to the second pick, bank 5, whose last slot the fixture renamed.
    EXPECT_EQ(lastItems[1], QStringLiteral("G 16 P 8  Last Pad")) << "names are trimmed";

    // Dismissed: nothing.
    menu.pick = nullptr;
    press(&box, {300, 5});
    EXPECT_EQ(selected.count(), 0);
}

// A destination that is no user slot (a factory or plus bank's, or one the
// banks do not hold) says so, without reading past the banks. Its LED stays
// off: a click on the LED or the destination offers the user slots instead,
// and the first slot the host takes turns it on.
TEST_F(StackBoxTest, ADestinationThatIsNoUserSlotSaysSoAndOffersTheSlots)
{
    EXPECT_TRUE(LedCheckClassStack::destinationText(5, 127).endsWith(QStringLiteral("  Last Pad")));
    // Numbers in the text count from one: bank 7, slot 20 reads 8: G 3 P 5, because 20 / 8 is 2
    // with remainder 4. A slot outside 0 to 127, or a bank such as 25 or -1, gets the general text
    // without numbers.
    struct Case {
        qint64 bank, slot;
        const char *text;
    } cases[] = {
        {7, 20, "8: G 3 P 5  not a user slot: pick one"},
        {12, 0, "13: G 1 P 1  not a user slot: pick one"},
        {5, 128, "No user slot: pick one"},
        {25, 0, "No user slot: pick one"},
        {-1, 3, "No user slot: pick one"},
        {0, -1, "No user slot: pick one"},
        {3, 999, "No user slot: pick one"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        LedCheckClassStack box;
        box.resize(488, 18);
        box.setCaptions(QStringLiteral("Strings"), c.bank, c.slot);
        // The host takes the slot chosen, as the sending window does.
        QObject::connect(&box, &LedCheckClassStack::SelectItem, &box, [&box](qint64 bank, qint64 slot) {
            box.setCaptions(QStringLiteral("Strings"), bank, slot);
        });
        box.show();
        // Grabbing forces a paint, so the drawing code also runs with banks and slots that must
        // not be used as an index.
        EXPECT_FALSE(box.grab().toImage().isNull());
        EXPECT_EQ(box.capDes, QString::fromLatin1(c.text));
        EXPECT_FALSE(box.ValueC);
        // Code cannot switch the box on either while its destination is no user slot.
        box.SetValue(true);
        EXPECT_FALSE(box.ValueC);
        // The counter belongs to the fixture and runs on across cases. The 2 expected below are
        // the press on the LED and the press on the destination.
        menu.shown = 0;
        menu.pick = nullptr;
        press(&box, {3, 5});
        press(&box, {300, 5});
        EXPECT_EQ(menu.shown, 2);
        EXPECT_FALSE(box.ValueC);
        // Chooses bank 2, slot 9, this time through the LED zone, which opens the menu instead of
        // toggling while the destination is no user slot.
        menu.pick = [](QMenu &m) { return nth(m, 2)->menu()->actions().value(9); };
        press(&box, {3, 5});
        EXPECT_TRUE(box.ValueC);
        EXPECT_EQ(box.toBn, 2);
        EXPECT_EQ(box.toPn, 9);
    }
}

TEST(MSButtonTest, ClicksOnReleaseInsideAndOpeningResetsTheLook)
{
    MSButton b;
    // Set before the first show on purpose: opening must put the colour back to black and the
    // offset back to 0.
    b.ForeColor = QColor(Qt::red);
    b.topOffset = 5;
    b.resize(198, 16);
    b.show();
    EXPECT_EQ(b.ForeColor, QColor::fromRgb(0x000000));
    EXPECT_EQ(b.topOffset, 0);
    QSignalSpy changed(&b, &MSButton::Changed);
    // The far edges belong to the button, so (198, 16) clicks in a 198 by 16 button and x 199 does
    // not. The top edge counts, the left edge at x 0 does not.
    struct Case {
        QPointF at;
        bool clicks;
    } cases[] = {{{0, 8}, false}, {{10, 0}, true}, {{198, 16}, true}, {{199, 8}, false}};
    for (const Case &k : cases) {
        changed.clear();
        press(&b, {10, 8});
        EXPECT_TRUE(b.Down);
        release(&b, k.at);
        EXPECT_FALSE(b.Down);
        EXPECT_EQ(changed.count(), k.clicks ? 1 : 0) << k.at.x();
    }
    // No picture set: nothing is drawn, a click still counts.
    b.Style = 0;
    changed.clear();
    click(&b, {10, 8});
    EXPECT_EQ(changed.count(), 1);
}

TEST(ArrowButtonTest, ActionOnlyForAReleaseStrictlyInside)
{
    ArrowButton b;
    b.resize(34, 141);
    // Starts true, so it turns false only if the handler really ran with Arbdowm already cleared.
    bool downSeen = true;
    int actions = 0;
    QObject::connect(&b, &ArrowButton::Action, [&] {
        ++actions;
        downSeen = b.Arbdowm;
    });
    // Stricter than the buttons above: all four edges are outside. In 34 by 141, x 34 or y 141
    // does nothing, while (33, 140) acts.
    struct Case {
        QPointF at;
        bool acts;
    } cases[] = {
        {{0, 50}, false}, {{10, 0}, false}, {{34, 50}, false}, {{10, 141}, false}, {{33, 140}, true}};
    for (const Case &k : cases) {
        actions = 0;
        press(&b, {10, 50});
        EXPECT_TRUE(b.Arbdowm);
        release(&b, k.at);
        EXPECT_FALSE(b.Arbdowm);
        EXPECT_EQ(actions, k.acts ? 1 : 0) << k.at.x() << "," << k.at.y();
    }
    EXPECT_FALSE(downSeen);
}

TEST(MorphScreenTest, PaintsNothingUntilItHasAPictureAndEachSetBoundsStartsBlank)
{
    MorphScreenClass screen;
    screen.resize(50, 20);
    EXPECT_FALSE(screen.grab().isNull()) << "a paint before setBounds must not fail";
    screen.setBounds(10, 10, 607, 130);
    EXPECT_EQ(screen.geometry(), QRect(10, 10, 607, 130));
    EXPECT_EQ(screen.PPP.size(), QSize(607, 130));
    // Colours the picture so that a repeat of the same bounds can be seen to replace it. Alpha 0
    // afterwards means the old content is gone even though the size did not change.
    screen.PPP.fill(Qt::yellow);
    screen.setBounds(10, 10, 607, 130);
    EXPECT_EQ(screen.PPP.pixelColor(5, 5).alpha(), 0);
}

// Adds nothing to ButtonTest but its own suite name; the tests use the inherited menu.
class ChannelTest : public ButtonTest
{
};

TEST_F(ChannelTest, ShowsTheChannelAndReportsAChoiceBeforeShowingIt)
{
    MChannelClass field;
    field.resize(100, 16);
    field.show();
    EXPECT_EQ(field.size(), QSize(110, 18));
    EXPECT_TRUE(field.Cap.isEmpty());
    // Only 0 has a text of its own. Other numbers are shown as given, even outside 1 to 16.
    struct Case {
        qint64 n;
        const char *text;
    } texts[] = {
        {0, "All Channels"}, {1, "Channel 1"}, {16, "Channel 16"}, {17, "Channel 17"}, {-1, "Channel -1"}};
    for (const Case &k : texts) {
        field.SetChannel(k.n);
        EXPECT_EQ(field.Cap, QString::fromLatin1(k.text));
    }

    field.SetChannel(3);
    QString capDuringEvent;
    std::vector<qint64> reported;
    QObject::connect(&field, &MChannelClass::Changed, [&](qint64 n) {
        reported.push_back(n);
        capDuringEvent = field.Cap;
    });
    // The menu position is the channel number, which with All Channels at 0 makes 17 entries.
    // Picking 16 twice shows that choosing the channel already shown is reported again.
    for (int pick : {0, 16, 16}) {
        menu.pick = [pick](QMenu &m) { return nth(m, pick); };
        press(&field, {20, 9});
    }
    EXPECT_EQ(reported, (std::vector<qint64>{0, 16, 16}));
    EXPECT_EQ(capDuringEvent, QStringLiteral("Channel 16"));
    EXPECT_EQ(field.Cap, QStringLiteral("Channel 16"));
    EXPECT_EQ(menu.shownTexts.size(), 17);
    EXPECT_EQ(menu.shownTexts.first(), QStringLiteral("All Channels"));

    // A dismissed menu neither reports a channel nor touches the caption.
    menu.pick = nullptr;
    press(&field, {20, 9});
    EXPECT_EQ(reported.size(), 3u);
    EXPECT_EQ(field.Cap, QStringLiteral("Channel 16"));
}

// How often a control ran its set-up: after its first show, after a hide and
// a second show, after the host opens it again; and, for a second control
// the host opened before showing it, after that first show.
template <typename W> std::vector<int> openCounts()
{
    // The counts are running totals. W needs a default constructor, an OpenMe signal and a public
    // Open().
    std::vector<int> counts;
    W w;
    int opened = 0;
    QObject::connect(&w, &W::OpenMe, [&] { ++opened; });
    w.show();
    counts.push_back(opened);
    w.hide();
    w.show();
    counts.push_back(opened);
    w.Open();
    counts.push_back(opened);

    W early;
    int earlyOpened = 0;
    QObject::connect(&early, &W::OpenMe, [&] { ++earlyOpened; });
    early.Open();
    early.show();
    counts.push_back(earlyOpened);
    return counts;
}

TEST(OpeningOnShow, OnlyTheFirstShowOpensAndOnlyIfTheHostHadNot)
{
    // Read in order: the first show opens once, the second show adds nothing, an explicit Open
    // always counts and makes 2, and a control opened before its first show stays at 1.
    const std::vector<int> once{1, 1, 2, 1};
    EXPECT_EQ(openCounts<CwkBut>(), once) << "CwkBut";
    EXPECT_EQ(openCounts<MSButton>(), once) << "MSButton";
    EXPECT_EQ(openCounts<LedCheckClass>(), once) << "LedCheckClass";
    EXPECT_EQ(openCounts<LedCheckClassLb>(), once) << "LedCheckClassLb";
    EXPECT_EQ(openCounts<LedCheckClassStack>(), once) << "LedCheckClassStack";
    EXPECT_EQ(openCounts<MChannelClass>(), once) << "MChannelClass";

    // The square box has no signal; its forced size shows whether it opened.
    msCheckClass square;
    square.show();
    // A second opening would force 20 by 20 again, so 40 by 40 surviving the hide and show means
    // the set-up did not run twice.
    square.resize(40, 40);
    square.hide();
    square.show();
    EXPECT_EQ(square.size(), QSize(40, 40));
}

} // namespace
