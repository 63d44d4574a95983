// The exclusion panel's logic: group boxes, whole-group exclusion, row
// toggles and "Reset All" on the engine's flag blocks.
#include "tools/ExclusionFilter.h"
#include "model/Zov_2_Module.h"
#include "tools/GeneratParClass.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

namespace EF = ExclusionFilter;

// Runs the exclusion panel's operations on a GeneratParClass and checks the flag bytes they leave
// behind: GF_FILTER has one byte per row, GF_BUTSET one per box, indexed by box number. The
// fixture loads the parameter table before each test, and each test gets a new engine, so flags
// set in one never reach another. The tests act through the ExclusionFilter functions, then read
// the blocks directly or count the excluded rows.
int excludedCount(const GeneratParClass &e)
{
    int n = 0;
    // GenPar_Count is the last row's index, 124, not a count, so the loop includes it and covers
    // 125 rows.
    for (qint64 row = 0; row <= e.GenPar_Count; ++row)
        n += e.isExcluded(row);
    return n;
}

class ExclusionFilterTest : public ::testing::Test
{
  protected:
    void SetUp() override { Zov_2_Module::Load_P12_Parameters(); }
    GeneratParClass engine;
};

TEST_F(ExclusionFilterTest, TheBoxesAreZeroToSixteenAndTheNameBox)
{
    // Boxes 0 to 16 make 17, and the name box 100 is the eighteenth.
    EXPECT_EQ(EF::boxes().size(), 18);
    for (int box : {17, 99, 120, -1})
        EXPECT_FALSE(EF::boxExists(box)) << box;
    struct Case {
        int box, key;
        const char *name;
    };
    // The key is the box number plus one, except for box 100, which is its own key; a number
    // without a box gives key 0 and an empty name.
    const Case cases[] = {
        {0, 1, "MIXER"},       {3, 4, "OSCILLATOR 2"},     {4, 5, "FILTER"}, {15, 16, "ARP"},
        {16, 17, "ARP NOTES"}, {100, 100, "PROGRAM NAME"}, {17, 0, ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(EF::groupKey(c.box), c.key) << c.box;
        EXPECT_EQ(EF::boxName(c.box), QString::fromLatin1(c.name)) << c.box;
    }
}

TEST_F(ExclusionFilterTest, EverySoundRowHasAGroupAndTheNameNone)
{
    for (qint64 row = 0; row <= engine.GenUsablePar_Count; ++row) {
        const qint64 g = EF::rowGroup(engine, row);
        EXPECT_TRUE(g >= 1 && g <= 17) << row << " group " << g;
        EXPECT_FALSE(EF::rowCaption(engine, row).isEmpty()) << row;
    }
    for (qint64 row = engine.GenUsablePar_Count + 1; row <= engine.GenPar_Count; ++row)
        EXPECT_EQ(EF::rowGroup(engine, row), 0) << row;
    // Row groups run from 1 to 17, or 0 for the name's rows, so key 100 matches none.
    EXPECT_TRUE(EF::groupRows(engine, 100).isEmpty());
}

TEST_F(ExclusionFilterTest, TheFilterBoxExcludesItsGroupAndKeepsItsStateAtItsIndex)
{
    const QVector<qint64> rows = EF::ExcludeParameters(engine, 4, EF::groupKey(4), true);
    EXPECT_EQ(rows, (QVector<qint64>{22, 23, 24, 25, 26, 27, 28}));
    // The state sits at the box number, 4, not at the group key, 5.
    EXPECT_EQ(engine.GF_BUTSET.at(4), 1);
    EXPECT_EQ(engine.GF_BUTSET.at(5), 0);
    EXPECT_EQ(excludedCount(engine), 7);
    for (qint64 row : rows)
        EXPECT_TRUE(engine.isExcluded(row)) << row;

    // Opening one row by hand leaves the box lit; the box then opens the group.
    EF::toggleRow(engine, 24);
    EXPECT_FALSE(engine.isExcluded(24));
    EXPECT_TRUE(EF::boxOn(engine, 4));
    // Switching the box off sets every row of the group open rather than flipping it: a flip would
    // exclude row 24 again.
    EF::ExcludeParameters(engine, 4, EF::groupKey(4), false);
    EXPECT_EQ(excludedCount(engine), 0);
    EXPECT_FALSE(EF::boxOn(engine, 4));

    // The mixer box keeps its state at byte 0. Byte 7 is oscillator 1's pulse
    // width in the parameter table, so that box reaches both of its rows.
    EF::ExcludeParameters(engine, 0, EF::groupKey(0), true);
    EXPECT_EQ(engine.GF_BUTSET.at(0), 1);
    EXPECT_EQ(engine.GF_BUTSET.at(1), 0);
    // Row 21 lies apart from 12 to 15, so a group cannot be handled as one unbroken range of rows.
    EXPECT_EQ(EF::ExcludeParameters(engine, 2, 3, true), (QVector<qint64>{12, 13, 14, 15, 21}));
    EXPECT_EQ(EF::ExcludeParameters(engine, 3, 4, true), (QVector<qint64>{16, 17, 18, 19, 20}));
}

TEST_F(ExclusionFilterTest, TheNameBoxActsOnNoRow)
{
    EXPECT_TRUE(EF::ExcludeParameters(engine, 100, 100, true).isEmpty());
    EXPECT_EQ(engine.GF_BUTSET.at(100), 1);
    EXPECT_EQ(excludedCount(engine), 0);
    EXPECT_TRUE(EF::ExcludeParameters(engine, 17, 18, true).isEmpty()) << "no box, no change";
    EXPECT_EQ(engine.GF_BUTSET.at(17), 0);
}

TEST_F(ExclusionFilterTest, ARowToggleFlipsOnlyThatRow)
{
    // The returned value is the row's new state, true when it is now excluded.
    EXPECT_TRUE(EF::toggleRow(engine, 7));
    EXPECT_EQ(engine.GF_FILTER.at(7), 1);
    EXPECT_FALSE(EF::toggleRow(engine, 7));
    EXPECT_EQ(engine.GF_FILTER, QByteArray(1000, '\0'));
    // Rows -1 and 125 lie just outside 0 to 124. Byte 125 exists in the block, so the row limit,
    // not the block's size, must refuse it.
    EXPECT_FALSE(EF::toggleRow(engine, -1));
    EXPECT_FALSE(EF::toggleRow(engine, 125));
    EXPECT_EQ(engine.GF_FILTER, QByteArray(1000, '\0'));
}

TEST_F(ExclusionFilterTest, ResetAllClearsRowsAndBoxesOnly)
{
    engine.GF_FILTER.fill('\x01');
    engine.GF_BUTSET.fill('\x01');
    EF::resetAll(engine);
    EXPECT_EQ(excludedCount(engine), 0);
    for (int box : EF::boxes())
        EXPECT_FALSE(EF::boxOn(engine, box)) << box;
    EXPECT_EQ(engine.GF_FILTER.at(125), 1) << "bytes past the last row stay";
    EXPECT_EQ(engine.GF_BUTSET.at(17), 1) << "bytes of indexes without a box stay";
    EXPECT_EQ(engine.GF_BUTSET.at(99), 1);
    // Byte 17 is still 1 here, yet boxOn says no, because no box has that number.
    EXPECT_FALSE(EF::boxOn(engine, 17));
}

} // namespace
