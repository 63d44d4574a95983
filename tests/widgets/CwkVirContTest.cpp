/*
 * Pins down the value and size rules of a single CwkVirCont without looking at pixels. Beyond the
 * defaults test, a control is set up, directly or through the fixture's knob(), and its public
 * fields are read back. Sends land in the fixture's sent list, so a test sees both what was stored
 * and what was passed on. Set-up comes before setValue(), because clamping and the knob frame
 * depend on the range.
 */
#include <gtest/gtest.h>

#include "PanelControlFixture.h"

namespace
{

TEST_F(PanelControlTest, NewControlIsHiddenWithTheDocumentedDefaults)
{
    CwkVirCont c;
    EXPECT_EQ(c.CntType, CwkVirCont::HiddenControl);
    EXPECT_EQ(c.xValue, -1);
    EXPECT_EQ(c.NRPN, -1);
    EXPECT_EQ(c.Width, 10);
    EXPECT_EQ(c.Height, 10);
    EXPECT_FALSE(c.Visible);
    EXPECT_TRUE(c.ImageX.isNull());
}

TEST_F(PanelControlTest, KnobFrameFollowsTheValueAcrossRanges)
{
    // The frame is the value's share of the range in percent, cut down rather than rounded: 126 in
    // 0..127 is 99.2, so 99, and 1 is 0.79, so 0. The minimum is subtracted first, which puts -64
    // in -64..63 at frame 0.
    struct Case {
        qint64 min, max, value, frame;
    } cases[] = {
        {0, 127, 64, 50},
        {0, 127, 126, 99},
        {0, 127, 127, 100},
        {0, 127, 0, 0},
        {0, 127, 1, 0},
        {0, 63, 63, 100},
        {0, 63, 1, 1},
        {0, 255, 128, 50},
        {0, 255, 100, 39},
        {-64, 63, -64, 0},
        {-64, 63, 63, 100},
        // An empty range has no travel and must not divide by zero.
        {5, 5, 5, 0},
    };
    for (const Case &k : cases) {
        CwkVirCont c = knob(k.min, k.max, k.value);
        EXPECT_EQ(c.KnobIndex, k.frame) << k.min << ".." << k.max << " at " << k.value;
        EXPECT_EQ(c.GetValueK(k.value), k.frame);
    }
}

TEST_F(PanelControlTest, SetValueClampsButDescribesTheValueAsPassed)
{
    CwkVirCont c = knob(0, 127);
    c.setValue(200, false);
    EXPECT_EQ(c.xValue, 127);
    EXPECT_EQ(c.KnobIndex, 100);
    // The caption comes from the SndValDes hook, which gets the unclamped 200 while xValue stops
    // at 127.
    EXPECT_EQ(c.xCaption, QStringLiteral("200"));
    c.setValue(-5, false);
    EXPECT_EQ(c.xValue, 0);
    EXPECT_EQ(c.KnobIndex, 0);
    EXPECT_TRUE(sent.empty());

    c.setValue(30, true);
    ASSERT_EQ(sent.size(), 1u);
    // Call type 1, index 40, param 0, NRPN 40, then the value; 40 appears twice because knob()
    // passes it for both.
    EXPECT_EQ(sent[0], (SentChange{1, 40, 0, 40, 30}));
}

TEST_F(PanelControlTest, SetUpGivesEachKindItsSizeAndScalesByTruncation)
{
    struct Case {
        qint64 kind, top, width, height;
        float zoom;
        // Sizes are multiplied by the zoom and the fraction is dropped: 122 x 0.75 is 91.5, so 91.
        qint64 expTop, expWidth, expHeight, expImageWidth;
    } cases[] = {
        // A knob is 116 x 122 whatever the builder passes.
        {CwkVirCont::Knob, 20, 54, 54, 1.0f, 20, 116, 122, 116},
        {CwkVirCont::Knob, 20, 54, 54, 0.75f, 15, 87, 91, 87},
        {CwkVirCont::PushSwitch, 10, 80, 80, 0.5f, 5, 27, 27, 27},
        // The left half of a pair paints both caps: 54 x zoom wide.
        {CwkVirCont::HalfSwitchLeft, 0, 27, 54, 0.75f, 0, 20, 40, 40},
        // A value label's box sits 40 below the builder's top.
        {CwkVirCont::ValueLabel, 196, 116, 34, 1.0f, 236, 116, 34, 116},
    };
    for (const Case &k : cases) {
        CwkVirCont c;
        c.InitializeMeWithScale(7, 3, QStringLiteral("X"), 33, k.top, k.width, k.height, 0, 1, k.kind, 0, 7,
                                k.zoom);
        EXPECT_EQ(c.Top, k.expTop) << k.kind;
        EXPECT_EQ(c.Width, k.expWidth) << k.kind;
        EXPECT_EQ(c.Height, k.expHeight) << k.kind;
        EXPECT_EQ(c.ImageX.width, k.expImageWidth) << k.kind;
        EXPECT_EQ(c.ImageX.height, k.expHeight) << k.kind;
        EXPECT_FLOAT_EQ(c.Left, 33.0f * k.zoom);
        EXPECT_TRUE(c.Visible);
        EXPECT_TRUE(c.NoCap);
    }
}

TEST_F(PanelControlTest, SetUpUsesTheEditorZoom)
{
    // InitializeMe() takes no zoom argument and gets it from this hook, so the hook must be in
    // place first.
    CwkVirCont::hooks().ScaleED = [] { return 0.5f; };
    CwkVirCont c;
    c.InitializeMe(40, 5, QStringLiteral("CUTOFF"), 100, 20, 54, 54, 0, 127, CwkVirCont::Knob, 0, 40);
    EXPECT_FLOAT_EQ(c.ScaleVS, 0.5f);
    EXPECT_EQ(c.Width, 58);
    EXPECT_EQ(c.Height, 61);
    EXPECT_EQ(c.Range, 127);
}

TEST_F(PanelControlTest, ReservedEntryKeepsARangeAndNameButNoDrawnForm)
{
    CwkVirCont c;
    c.Reserved(102, 100, QStringLiteral("Name Char 1"), 32, 126);
    EXPECT_FALSE(c.Visible);
    EXPECT_EQ(c.CntType, CwkVirCont::HiddenControl);
    EXPECT_EQ(c.Min, 32);
    EXPECT_EQ(c.Max, 126);
    // Zero lies below Min, so the starting value is not clamped into 32..126.
    EXPECT_EQ(c.xValue, 0);
    EXPECT_EQ(c.getCaption(), QStringLiteral("Name Char 1"));
    c.altLabel = QStringLiteral("FIRST LETTER");
    EXPECT_EQ(c.getCaption(), QStringLiteral("FIRST LETTER"));
}

TEST_F(PanelControlTest, ToggleValueSetsTheOtherEndAndSends)
{
    CwkVirCont c;
    c.InitializeMeWithScale(30, 4, QStringLiteral("SYNC"), 0, 0, 54, 54, 0, 1, CwkVirCont::PushSwitch, 0, 30,
                            1.0f);
    // Passing False keeps this call out of sent, so the two entries counted below come from
    // ToggleValue() alone.
    c.setValue(0, false);
    c.ToggleValue();
    EXPECT_EQ(c.xValue, 1);
    c.ToggleValue();
    EXPECT_EQ(c.xValue, 0);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].value, 1);
    EXPECT_EQ(sent[1].value, 0);
}

} // namespace
