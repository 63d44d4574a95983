/*
 * Lays out the panel sections by chaining: each section's left edge is taken from the right edge
 * of one already placed, so the order of the place calls matters. The results go into the shared
 * PanelLayout arrays in unscaled units, and the sec_ functions multiply them by the zoom only when
 * read. Changing the zoom therefore needs no new layout, while changing is_HOR does.
 */
#include "model/Group_Voice_Module.h"

#include <cmath>

#include "model/PanelLayout.h"
#include "model/ProgramSession.h"

namespace Group_Voice_Module
{

namespace
{

constexpr float Margin = 32;
constexpr float ColumnGap = 36;
constexpr float BlockGap = 8;
constexpr float RowGap = 20;
// 32 + 384 = 416; with a height of 188 the lower row ends at 604, level with the 572-high sections
// that start at 32.
constexpr float LowerRowTop = Margin + 384;

void place(int kind, float left, float top, float width, float height)
{
    PanelLayout::current().GR_L[size_t(kind)] = left;
    PanelLayout::current().GR_T[size_t(kind)] = top;
    PanelLayout::current().GR_W[size_t(kind)] = width;
    PanelLayout::current().GR_H[size_t(kind)] = height;
}

// Reads the stored rectangle, so the kind must have been placed earlier in the same arrangement;
// otherwise the result comes from old values.
float rightOf(int kind, float gap)
{
    return PanelLayout::current().GR_L[size_t(kind)] + PanelLayout::current().GR_W[size_t(kind)] + gap;
}

// Kinds 1..8: the same in both arrangements.
void firstHalf()
{
    place(1, Margin, Margin, 296, 572);
    place(2, rightOf(1, ColumnGap), Margin, 296, 572);
    place(3, rightOf(2, ColumnGap), Margin, 478, 572);
    place(4, rightOf(3, ColumnGap), Margin, 542, 346);
    place(5, rightOf(4, BlockGap), Margin, 542, 346);
    place(6, rightOf(5, BlockGap), Margin, 1040, 346);
    place(7, PanelLayout::current().GR_L[4], LowerRowTop, 336, 188);
    // Starts at 1554 and ends at 3350, the same right edge as kind 6 above it.
    place(8, rightOf(7, BlockGap), LowerRowTop, 1796, 188);
}

// Kinds 9..14 from the origin of the second half.
void secondHalf(float left, float top)
{
    place(9, left, top, 628, 572);
    place(11, rightOf(9, ColumnGap), top, 892, 572);
    place(12, rightOf(11, ColumnGap), top, 814, 572);
    place(10, rightOf(12, ColumnGap), top, 472, 352);
    place(14, rightOf(10, ColumnGap), top, 658, 572);
    // Sits under kind 10, so it needs that section's place first: 352 + 20 puts it 372 below the
    // row's top.
    place(13, PanelLayout::current().GR_L[10],
          PanelLayout::current().GR_T[10] + PanelLayout::current().GR_H[10] + RowGap, 472, 199);
}

float scaled(const std::array<float, KindCount> &a, qint64 kind)
{
    if (kind < 0 || kind >= KindCount)
        return 0.0f;
    return a[size_t(kind)] * PanelLayout::current().ScaleED;
}

} // namespace

void set_Group_LTWH()
{
    if (PanelLayout::current().is_HOR)
        set_Group_HOR();
    else
        set_Group_VER();
}

void set_Group_VER()
{
    firstHalf();
    // The second half goes below the first: 416 + 188 + 20 gives a top of 624.
    secondHalf(Margin, PanelLayout::current().GR_T[8] + PanelLayout::current().GR_H[8] + RowGap);
}

void set_Group_HOR()
{
    firstHalf();
    // The second half continues to the right of kind 8, at 3350 + 36 = 3386.
    secondHalf(rightOf(8, ColumnGap), Margin);
}

// Needs kinds 1 and 2 placed beforehand, because the width of kind 23 is computed from them.
void set_STK_Group_HOR()
{
    place(21, Margin, LowerRowTop, 336, 188);
    place(22, rightOf(21, BlockGap), LowerRowTop, 1790, 188);
    place(20, Margin, Margin, 920, 346);
    place(24, rightOf(20, ColumnGap), Margin, 504, 346);
    // The stack's arpeggiator reaches the programmer's right edge; its width
    // follows the first two program sections.
    const double width = double(PanelLayout::current().GR_L[2] + PanelLayout::current().GR_W[2] -
                                PanelLayout::current().GR_L[1]) +
                         10.0;
    // The width is 364 + 296 - 32 + 10 = 638; from 1528 that ends at 2166, where kind 22 ends too.
    place(23, rightOf(24, ColumnGap), Margin, float(width), 346);
}

float sec_left(qint64 kind)
{
    return scaled(PanelLayout::current().GR_L, kind);
}

float sec_top(qint64 kind)
{
    return scaled(PanelLayout::current().GR_T, kind);
}

float sec_width(qint64 kind)
{
    return scaled(PanelLayout::current().GR_W, kind);
}

float sec_height(qint64 kind)
{
    return scaled(PanelLayout::current().GR_H, kind);
}

float acceptedZoom(double stored)
{
    // NaN passes both range comparisons as false, so only the isfinite test stops it.
    if (!std::isfinite(stored) || stored < 0.5 || stored > 1.0)
        return 0.5f;
    return float(stored);
}

} // namespace Group_Voice_Module
