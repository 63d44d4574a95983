/*
 * Feeds press, drag, wheel and release coordinates straight to a panel control and checks which
 * value it requests. Requests are collected in sent or, for front-panel functions, in calls. A
 * control assigned to echoTo gets the requested value set back, as a host would do, so its next
 * gesture starts from there. dragMode selects how a drag is read: 0 follows the pointer angle, 1
 * the vertical distance, 2 the sum of both directions. Tests clear the recorded requests between
 * gestures, because the counts are checked too.
 */
#include <gtest/gtest.h>

#include "PanelControlFixture.h"

namespace
{

using K = CwkVirCont;

TEST_F(PanelControlTest, VerticalDragStepsByTheDivisorOfTheRange)
{
    // Up is a smaller y, so pixelsUp is subtracted from the press point. In 0..7 a drag of 14
    // pixels is not yet a step and 15 takes 3 to 4; in 0..4000 each pixel is worth 5, so 10 pixels
    // take 100 to 150.
    struct Case {
        qint64 max, start, pixelsUp, expected;
    } cases[] = {
        {127, 64, 10, 74},  {127, 64, -10, 54},   {7, 3, 14, 3},        {7, 3, 15, 4},
        {255, 100, 7, 110}, {1000, 500, 10, 510}, {4000, 100, 10, 150},
    };
    dragMode = 1;
    for (const Case &k : cases) {
        sent.clear();
        CwkVirCont c = knob(0, k.max, k.start);
        // The control lives for one pass only, so echoTo must be aimed at the new one before its
        // first gesture.
        echoTo = &c;
        EXPECT_TRUE(c.MouseDown(58, 60));
        c.MouseDrag(58, 60 - k.pixelsUp);
        // A drag too short for a step sends nothing; the shown value then stands in, as in 0..7
        // with 14 pixels, where it stays 3.
        const qint64 got = sent.empty() ? c.xValue : sent.back().value;
        EXPECT_EQ(got, k.expected) << "0.." << k.max << " up " << k.pixelsUp;
    }
}

TEST_F(PanelControlTest, DragBeyondTheRangeIsClampedAndSentOnce)
{
    CwkVirCont c = knob(0, 127, 64);
    echoTo = &c;
    ASSERT_TRUE(c.MouseDown(58, 60));
    c.MouseDrag(58, 360); // requests -236
    // Goes even further down, but clamps to the same 0 and so is not sent a second time.
    c.MouseDrag(58, 380);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value, 0);
    c.MouseUp(58, 380);
    EXPECT_FALSE(c.DragOn);
    c.MouseDrag(58, 0); // no drag after the release
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(PanelControlTest, HorizontalAndVerticalDragAdd)
{
    dragMode = 2;
    CwkVirCont c = knob(0, 127, 64);
    ASSERT_TRUE(c.MouseDown(58, 60));
    // Both distances raise the value: 64 + 3 + 5 = 72.
    c.MouseDrag(63, 57); // 3 up and 5 right
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value, 72);
}

TEST_F(PanelControlTest, RotaryDragFollowsThePointerAngle)
{
    dragMode = 0;
    // The values fit a sweep of 290 degrees around (58, 58), starting 35 degrees clockwise from
    // straight down and cut to whole numbers. Straight left is 90 degrees: (90 - 35) / 290 * 127 =
    // 24.1, so 24. Straight right is 270 degrees and gives 102.9, so 102.
    struct Case {
        qint64 x, y, expected;
    } cases[] = {
        {0, 58, 24},    // straight left
        {58, 0, 63},    // straight up (63.5)
        {116, 58, 102}, // straight right
        {58, 116, 0},   // straight down
        {40, 110, 0},   // less than 35 degrees clockwise from down
        {59, 116, 127}, // just right of straight down
    };
    for (const Case &k : cases) {
        sent.clear();
        CwkVirCont c = knob(0, 127, 64);
        ASSERT_TRUE(c.MouseDown(58, 60));
        c.MouseDrag(k.x, k.y);
        ASSERT_EQ(sent.size(), 1u) << k.x << "," << k.y;
        EXPECT_EQ(sent[0].value, k.expected) << k.x << "," << k.y;
    }
}

TEST_F(PanelControlTest, RotaryEndStopKeepsTheKnobFromJumpingAcrossTheGap)
{
    dragMode = 0;
    CwkVirCont c = knob(0, 127, 64);
    echoTo = &c;
    ASSERT_TRUE(c.MouseDown(58, 60));
    // From the top end, straight left would mean 24, a jump across the gap at the bottom, and is
    // held back. Straight right means 102, which lies on the same side as the stop, so the knob
    // moves again.
    c.MouseDrag(59, 116); // to the top end
    ASSERT_EQ(c.xValue, 127);
    c.MouseDrag(0, 58); // across the gap to the low side: ignored
    EXPECT_EQ(c.xValue, 127);
    c.MouseDrag(116, 58); // back above the middle
    EXPECT_EQ(c.xValue, 102);
}

TEST_F(PanelControlTest, PressAndEndStopsStartFromTheShownValueAfterAProgramLoad)
{
    // A loaded program changes the shown value without a gesture; the next
    // gesture must start from what is shown, not from the last request.
    CwkVirCont toggle = knob(0, 1, 0);
    echoTo = &toggle;
    // A control with a range of 0 to 1 steps on the press and returns false, since no drag is to
    // follow.
    EXPECT_FALSE(toggle.MouseDown(58, 60));
    ASSERT_EQ(toggle.xValue, 1);
    toggle.setValue(0, false); // program load
    sent.clear();
    toggle.MouseDown(58, 60);
    ASSERT_EQ(sent.size(), 1u);
    // The request before the load was also 1. Comparing with that request instead of the shown 0
    // would send nothing here.
    EXPECT_EQ(sent[0].value, 1);

    dragMode = 0;
    CwkVirCont rotary = knob(0, 127, 64);
    echoTo = &rotary;
    rotary.MouseDown(58, 60);
    rotary.MouseDrag(59, 116);
    rotary.MouseUp(59, 116);
    ASSERT_EQ(rotary.xValue, 127);
    rotary.setValue(10, false); // program load
    sent.clear();
    rotary.MouseDown(58, 60);
    // The last drag ended at the top stop, where this position is ignored. The loaded value 10
    // must have lifted that stop, so 24 goes out.
    rotary.MouseDrag(0, 58);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value, 24);
}

TEST_F(PanelControlTest, SmallRangeKnobsStepOnPressWithoutDragging)
{
    CwkVirCont three = knob(0, 2, 0);
    echoTo = &three;
    std::vector<qint64> seen;
    // Each press adds one and the step after the maximum wraps to the minimum: 0, 1, 2, 0, 1. The
    // echo is needed, because each step starts from the shown value.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(three.MouseDown(58, 60));
        seen.push_back(three.xValue);
    }
    EXPECT_EQ(seen, (std::vector<qint64>{1, 2, 0, 1}));
    EXPECT_FALSE(three.DragOn);
}

TEST_F(PanelControlTest, WheelRequestsOneStepInThePreferredDirection)
{
    // With a step of 1 a negative delta lowers the value, 64 to 63; a step of -1 turns the
    // direction round, giving 65. expected is read only when sends is true.
    struct Case {
        qint64 step, start, delta;
        bool sends;
        qint64 expected;
    } cases[] = {
        {1, 64, -120, true, 63},  {1, 64, 120, true, 65},
        {-1, 64, -120, true, 65}, {1, 0, -120, false, 0}, // clamped to Min, equal to the shown value
        {1, 64, 0, false, 0},
    };
    for (const Case &k : cases) {
        sent.clear();
        wheelStep = k.step;
        CwkVirCont c = knob(0, 127, k.start);
        EXPECT_FALSE(c.MouseWheel(k.delta));
        // A request equal to the shown value is dropped, and so is a delta of 0.
        ASSERT_EQ(sent.size(), k.sends ? 1u : 0u) << k.step << " " << k.start << " " << k.delta;
        if (k.sends) {
            EXPECT_EQ(sent[0].value, k.expected);
        }
    }
}

TEST_F(PanelControlTest, SwitchPressesRequestTheirNextValue)
{
    // ledType tells which part was pressed: on a double switch 0 for the left half and 1 for the
    // right, on the LFO shapes 0, 1 and 2 from top to bottom. A pole switch wraps from its
    // maximum, 5, to 0. A double switch with a maximum of 3 holds two independent bits: at 1, the
    // left half clears the 1 and gives 0, while the right adds the 2 and gives 3.
    struct Case {
        qint64 kind, index, min, max, value, x, y;
        bool accepted;
        qint64 expected; // -1: nothing sent
        qint64 ledType;
    } cases[] = {
        {K::PushSwitch, 30, 0, 1, 0, 5, 5, true, 1, 0},
        {K::PushSwitch, 30, 0, 1, 1, 5, 5, true, 0, 0},
        {K::HalfSwitchRight, 69, 0, 1, 0, 5, 5, true, 1, 0},
        {K::PoleSwitch, 60, 0, 5, 4, 5, 5, true, 5, 0},
        {K::PoleSwitch, 60, 0, 5, 5, 5, 5, true, 0, 0},
        // A double switch below 3 steps from either half.
        {K::DoubleSwitch, 80, 0, 2, 2, 100, 5, true, 0, 1},
        // From 3 up the left half toggles the 1, the right the 2.
        {K::DoubleSwitch, 82, 0, 3, 1, 10, 5, true, 0, 0},
        {K::DoubleSwitch, 82, 0, 3, 1, 100, 5, true, 3, 1},
        {K::WaveformSelector, 5, 0, 6, 0, 10, 5, true, 1, 0},
        {K::WaveformSelector, 5, 0, 6, 0, 40, 5, true, 4, 0},
        {K::WaveformSelector, 5, 0, 6, 5, 120, 5, true, 1, 0},
        {K::WaveformSelector, 5, 0, 6, 0, 140, 5, false, -1, 0},
        {K::LfoShapeSelector, 50, 0, 4, 0, 5, 120, true, 2, 1},
        {K::LfoShapeSelector, 50, 0, 4, 1, 5, 10, true, 2, 0},
        {K::LfoShapeSelector, 50, 0, 4, 1, 5, 230, true, 4, 2},
        {K::LfoShapeSelector, 50, 0, 4, 0, 5, 80, true, -1, 0}, // between the buttons
    };
    for (const Case &k : cases) {
        sent.clear();
        // The width of 148 puts the middle at 74, so x 10 is in the left half and x 100 in the
        // right.
        CwkVirCont c = make(k.kind, k.index, k.min, k.max, k.value, 1.0f, 148, 280);
        EXPECT_EQ(c.MouseDown(k.x, k.y), k.accepted) << k.kind << " at " << k.value;
        // Nothing sent does not mean refused: a press between the LFO buttons is accepted and
        // still requests no value.
        if (k.expected < 0) {
            EXPECT_TRUE(sent.empty()) << k.kind << " at " << k.value;
        } else {
            ASSERT_EQ(sent.size(), 1u) << k.kind << " at " << k.value;
            EXPECT_EQ(sent[0].value, k.expected) << k.kind << " at " << k.value;
        }
        EXPECT_EQ(c.LedType, k.ledType) << k.kind;
        // The waveform selector shows no pressed look.
        EXPECT_EQ(c.DownOn, k.accepted && k.kind != K::WaveformSelector) << k.kind;
    }
}

TEST_F(PanelControlTest, WaveformZonesFollowTheZoom)
{
    // At zoom 0.5 these stand for 30 and 58 at full size, both in the zone that requests 4, like x
    // 40 in the table above.
    for (qint64 x : {15, 29}) {
        sent.clear();
        CwkVirCont c = make(K::WaveformSelector, 5, 0, 6, 0, 0.5f, 148, 60);
        c.MouseDown(x, 5);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].value, 4) << x;
    }
}

TEST_F(PanelControlTest, ValueLabelActsOnReleaseInItsTopBand)
{
    CwkVirCont onOff = make(K::ValueLabel, 90, 0, 1, 0, 1.0f, 116, 34);
    onOff.MouseDown(10, 10);
    // The band reaches below the 34 pixel height of the label: a release at y 39 still acts, one
    // at 40 does not.
    onOff.MouseUp(10, 39);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (SentChange{1, 90, 0, 90, 1}));
    EXPECT_EQ(onOff.xValue, 1);

    sent.clear();
    CwkVirCont wide = make(K::ValueLabel, 91, 0, 12, 3, 1.0f, 116, 34);
    wide.MouseDown(10, 10);
    wide.MouseUp(10, 20);
    ASSERT_EQ(sent.size(), 1u);
    // A label with more than two values is not toggled. It sends 99 along with its maximum, 12,
    // which asks for the value menu.
    EXPECT_EQ(sent[0], (SentChange{99, 91, 0, 91, 12}));

    sent.clear();
    wide.MouseDown(10, 10);
    wide.MouseUp(10, 40); // below the band
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(wide.DownOn);
}

TEST_F(PanelControlTest, MirrorControlOpensTheValueMenuOfItsParameter)
{
    CwkVirCont mirror = make(K::ValueLabel, 5512, 0, 12, 3, 1.0f, 116, 34);
    mirror.MouseDown(10, 10);
    mirror.MouseUp(10, 10);
    ASSERT_EQ(sent.size(), 1u);
    // The request names two controls: 519 is the parameter the mirror stands for, 5512 the mirror
    // itself.
    EXPECT_EQ(sent[0], (SentChange{99, 519, 0, 5512, 12}));
}

// ---- front-panel functions ----

struct PanelCall {
    // The hook that was called, with the command appended for the editors menu. A number the hook
    // does not use is recorded as 0.
    QString what;
    qint64 a, b;
    // Lets EXPECT_EQ compare whole lists, so the number and order of calls are checked along with
    // their content.
    bool operator==(const PanelCall &) const = default;
};

class PanelFunctionTest : public PanelControlTest
{
  protected:
    std::vector<PanelCall> calls;
    // The answer of EDIT_B. It follows each mode request, so a test can enter a stack mode through
    // the switch or by setting it directly.
    bool stackMode = false;
    std::vector<CwkVirCont *> modeSwitches;

    void SetUp() override
    {
        // Runs first, so that nothing the base installs can replace the recorders below.
        PanelControlTest::SetUp();
        auto &h = CwkVirCont::hooks();
        // A local of SetUp, so the hooks take it by copy; a reference would dangle as soon as
        // SetUp returns.
        auto record = [this](const char *what, qint64 a, qint64 b) {
            calls.push_back({QString::fromLatin1(what), a, b});
        };
        h.MIDI_CH = [] { return 3; };
        h.Send_Volume = [this, record](qint64 ch, qint64 v, bool) {
            record("volume", ch, v);
            if (echoTo)
                echoTo->setValue(v, false);
        };
        h.Change_Edit_SD = [this, record](qint64 mode, bool) {
            record("mode", mode, 0);
            stackMode = mode > 0;
            if (echoTo)
                echoTo->setValue(mode, false);
        };
        h.Change_Edit_LU = [this, record](qint64 layer, bool) {
            record("layer", layer, 0);
            if (echoTo)
                echoTo->setValue(layer, false);
        };
        h.EDIT_B = [this] { return stackMode; };
        h.Select_Bank = [record](qint64 b) { record("bank", b, 0); };
        h.Select_Group = [record](qint64 g) { record("group", g, 0); };
        h.Select_Prog = [record](qint64 n) { record("prog", n, 0); };
        h.EditorsListMenu = [record](const QString &cmd) {
            record(qPrintable(QStringLiteral("menu ") + cmd), 0, 0);
        };
        h.req_DUMP_toWRITE = [record] { record("write", 0, 0); };
    }
};

TEST_F(PanelFunctionTest, MasterVolumeSendsOnTheGlobalChannel)
{
    dragMode = 1;
    CwkVirCont vol;
    vol.InitializeMeWithScale(2512, 1, QStringLiteral("MASTER VOL"), 0, 0, 54, 54, 0, 127, K::Knob, 0, 2000,
                              1.0f);
    vol.setValue(100, false);
    echoTo = &vol;
    ASSERT_TRUE(vol.MouseDown(58, 60));
    // Ten pixels down take 100 to 90. The request goes to Send_Volume with channel 3, the answer
    // of MIDI_CH, and not into sent.
    vol.MouseDrag(58, 70);
    EXPECT_EQ(calls, (std::vector<PanelCall>{{"volume", 3, 90}}));
    EXPECT_EQ(vol.xValue, 90);
    EXPECT_TRUE(sent.empty());
}

TEST_F(PanelFunctionTest, ModeSwitchHalvesSwitchTheirOwnValueOnRelease)
{
    CwkVirCont mode = make(K::DoubleSwitch, 2010, 0, 2, 0, 1.0f, 148, 60);
    echoTo = &mode;
    // The left half owns 1 and the right half 2. Pressing the other half replaces the value, 1 to
    // 2, and pressing the active half again returns to 0; the two never add up to 3.
    struct Step {
        qint64 x, expected;
    } steps[] = {{10, 1}, {100, 2}, {100, 0}, {10, 1}, {10, 0}};
    for (const Step &s : steps) {
        EXPECT_TRUE(mode.MouseDown(s.x, 5));
        EXPECT_TRUE(calls.empty()) << "the press changes nothing";
        mode.MouseUp(s.x, 5);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0], (PanelCall{"mode", s.expected, 0}));
        calls.clear();
    }
    mode.MouseUp(74, 5); // exactly the middle
    EXPECT_TRUE(calls.empty());
    // The wheel is reported as handled although it changes nothing on this switch.
    EXPECT_TRUE(mode.MouseWheel(-120));
    EXPECT_TRUE(calls.empty());
}

TEST_F(PanelFunctionTest, LayerSwitchActsOnlyInAStackMode)
{
    CwkVirCont layer = make(K::DoubleSwitch, 2012, 0, 2, 0, 1.0f, 148, 60);
    echoTo = &layer;
    // EDIT_B still answers false here, so a full press and release stays without effect; the same
    // gesture selects layer 2 once stackMode is set.
    layer.MouseDown(100, 5);
    layer.MouseUp(100, 5);
    EXPECT_TRUE(calls.empty());
    stackMode = true;
    layer.MouseDown(100, 5);
    layer.MouseUp(100, 5);
    EXPECT_EQ(calls, (std::vector<PanelCall>{{"layer", 2, 0}}));
}

TEST_F(PanelFunctionTest, BankButtonChoosesFromItsValueMenuOnRelease)
{
    CwkVirCont bank = make(K::PushSwitch, 2534, 0, 5, 2, 1.0f);
    bank.is_swLab = true;
    // The button is not echoed and shows 2 throughout, so answer 2 counts as no change in the
    // second case. The last case has a valid answer but releases at y 60, so no bank is chosen.
    struct Case {
        qint64 answer, releaseY;
        std::vector<PanelCall> expected;
    } cases[] = {
        {4, 10, {{"bank", 4, 0}}},
        {2, 10, {}},  // the bank already shown
        {-1, 10, {}}, // menu dismissed
        {4, 60, {}},  // released below the button
    };
    for (const Case &k : cases) {
        calls.clear();
        menuAnswer = k.answer;
        EXPECT_TRUE(bank.MouseDown(5, 5));
        EXPECT_TRUE(calls.empty()) << "a numbered button never toggles";
        bank.MouseUp(5, k.releaseY);
        EXPECT_EQ(calls, k.expected) << k.answer;
    }
    EXPECT_EQ(menuRange, (std::pair<qint64, qint64>{0, 5}))
        << "only the banks of the button's range are offered";
}

TEST_F(PanelFunctionTest, ProgrammerButtonsSelectAndCommand)
{
    // Buttons act on a full press and release, whatever value they show. An empty list means that
    // none of the recorded hooks is reached.
    struct Case {
        qint64 index, value;
        std::vector<PanelCall> expected;
    } cases[] = {
        {2544, 0, {{"prog", 2, 0}}},
        {2030, 1, {{"prog", 0, 0}}}, // lit button requests 0, still selects
        {2040, 0, {{"menu Global", 0, 0}}},
        {2553, 0, {{"write", 0, 0}}},
        {2020, 0, {}}, // MANUAL
        {2001, 0, {}}, // TUNE
    };
    for (const Case &k : cases) {
        calls.clear();
        // Made anew for each case, so the starting value comes from the table and not from the
        // button before.
        CwkVirCont b = make(K::PushSwitch, k.index, 0, 1, k.value);
        b.MouseDown(5, 5);
        b.MouseUp(5, 5);
        EXPECT_EQ(calls, k.expected) << k.index;
    }
}

TEST_F(PanelFunctionTest, WheelOnAProgrammerButtonIsClampedToItsRange)
{
    // Nothing is echoed, so the button shows 1 at both wheel steps. The first requests 0, which
    // differs and selects; the second comes back to the shown 1 and is dropped.
    CwkVirCont b = make(K::PushSwitch, 2033, 0, 1, 1);
    b.MouseWheel(-120); // 0: selects
    b.MouseWheel(120);  // 2 clamps to 1: the shown value, nothing
    EXPECT_EQ(calls, (std::vector<PanelCall>{{"prog", 3, 0}}));
}

} // namespace
