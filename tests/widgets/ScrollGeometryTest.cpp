/*
 * Checks the arithmetic behind the scroll bars without a widget: thumb edge from value, value from
 * pointer, press zone from pointer, and the number of vertical steps. The tables pin results after
 * rounding, so a change of number type or of the order of operations shows up as a difference of
 * one pixel or step.
 */
#include <gtest/gtest.h>

#include "widgets/ScrollGeometry.h"

namespace
{

namespace G = ScrollGeometry;

// The placed bars: the zoom bar (156 wide, thumb 40, 0..50), the section bar
// (301, 120, 0..13) and the morpher's bar (280, the fixed 42, 0..100).
TEST(ScrollGeometry, ThumbEdgeFollowsTheSinglePrecisionScale)
{
    // At value 50 the exact edge would be 16 + 50 * 1.68 = 100, but the scale in single precision
    // is slightly smaller and the product is cut to 83, which gives 99. Computing in double would
    // move the end positions by a pixel.
    struct Case {
        qint64 length, thumb, max, value, top;
    } cases[] = {
        {156, 40, 50, 0, 16},  {156, 40, 50, 1, 17},  {156, 40, 50, 50, 99},    {301, 120, 13, 13, 164},
        {280, 42, 100, 0, 16}, {280, 42, 100, 1, 18}, {280, 42, 100, 100, 221},
    };
    for (const Case &k : cases)
        EXPECT_EQ(G::calculateTop(k.value, k.length, k.thumb, k.max), k.top) << k.length << " at " << k.value;
}

TEST(ScrollGeometry, DragTakesThePointerAsTheThumbCentre)
{
    // For p = 38 the offset is 38 - 16 - 20 = 2, and 2 / 1.68 is cut to 1. At p = 0 the result is
    // -21: dragPosition does not clamp, so callers need clampPosition after it.
    struct Case {
        qint64 length, thumb, max, p, position;
    } cases[] = {
        {156, 40, 50, 36, 0},  {156, 40, 50, 38, 1},    {156, 40, 50, 120, 50},   {156, 40, 50, 0, -21},
        {280, 42, 100, 37, 0}, {280, 42, 100, 100, 30}, {280, 42, 100, 243, 100},
    };
    for (const Case &k : cases)
        EXPECT_EQ(G::dragPosition(k.p, k.length, k.thumb, k.max), k.position) << k.length << " at " << k.p;
    EXPECT_EQ(G::clampPosition(-21, 50), 0);
    EXPECT_EQ(G::clampPosition(51, 50), 50);
}

TEST(ScrollGeometry, PressZonesAlongAFifteenPixelBar)
{
    using Z = G::Zone;
    struct Case {
        qint64 p, top;
        Z zone;
    } cases[] = {
        {14, 16, Z::EndBefore},   {15, 16, Z::TrackBefore}, // the end zone is tested 15 long, drawn 16
        {16, 16, Z::Thumb},                                 // first pixel of the thumb
        {56, 16, Z::Thumb},                                 // last pixel of the thumb
        {57, 16, Z::TrackAfter},  {60, 61, Z::TrackBefore}, {139, 99, Z::Thumb},
        {141, 99, Z::TrackAfter}, {142, 16, Z::EndAfter},
    };
    for (const Case &k : cases)
        EXPECT_EQ(G::pressZone(k.p, 156, 15, k.top, 40), k.zone) << k.p;
}

TEST(ScrollGeometry, ARangeBelowOneNeverDividesByZero)
{
    for (qint64 max : {0, -3}) {
        EXPECT_EQ(G::calculateTop(0, 156, 40, max), 16);
        EXPECT_EQ(G::trackThumbOffset(0, 124, 40, max), 0);
        EXPECT_EQ(G::dragPosition(100, 156, 40, max), 0);
        EXPECT_EQ(G::clampPosition(5, max), 0);
    }
}

TEST(ScrollGeometry, VerticalStepsCoverAPartialLastStep)
{
    // A step covers 20, rounded up, so 21 takes 2 steps. No overflow still gives 1, which keeps
    // the range from becoming empty.
    struct Case {
        qint64 overflow, steps;
    } cases[] = {{1, 1}, {19, 1}, {20, 1}, {21, 2}, {400, 20}, {401, 21}, {0, 1}};
    for (const Case &k : cases)
        EXPECT_EQ(G::verticalScrollSteps(k.overflow), k.steps) << k.overflow;
}

// Both functions cut to whole pixels, so every value is compared: a difference of one would draw
// the thumb beside the place where presses find it.
TEST(ScrollGeometry, TrackThumbOffsetMatchesTheThumbEdge)
{
    // Drawn 16 pixels in, the thumb's offset in the track lands on its edge.
    for (qint64 v = 0; v <= 50; ++v)
        EXPECT_EQ(16 + G::trackThumbOffset(v, 156 - 32, 40, 50), G::calculateTop(v, 156, 40, 50)) << v;
}

} // namespace
