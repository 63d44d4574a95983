// The morph curve graph's columns, as the engine builds them from its rows.
#include "model/BankNames.h"
#include "model/CwkVirCont.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "model/Zov_2_Module.h"
#include "tools/GeneratParClass.h"
#include "tools/ToolsSession.h"

#include <gtest/gtest.h>

namespace
{

// Checks the columns that mh_Collect builds for one morph step. The fixture loads the parameter
// table, sizes the graph, sets two parent programs of constant bytes, 100 and 255, and runs the
// morph; the tests then collect a step and compare heights, sections and spacing with the
// parameter table and the session's step programs.
std::shared_ptr<VAV_Program> filled(quint8 value)
{
    auto p = std::make_shared<VAV_Program>();
    p->Data = QByteArray(VAV_Program::ImageSize, char(value));
    return p;
}

class MorphGraphTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Zov_2_Module::Load_P12_Parameters();
        engine.mh_InitializeMe(10, 10, 607, 130);
        engine.MOM_P12 = filled(100);
        engine.DAD_P12 = filled(255);
        ASSERT_TRUE(engine.Morph_Function());
    }
    // A row number reaches its parameter through GenPar_Inx, which also gives the byte's place in
    // a program's Data.
    const CwkVirCont &parameterOf(qint64 row) const
    {
        return *ProgramSession::current().ParV[size_t(engine.GenPar_Inx[row])];
    }

    GeneratParClass engine;
};

} // namespace

TEST_F(MorphGraphTest, TheColourTableFollowsTheSectionNumbers)
{
    const struct {
        int index;
        quint32 colour;
    } cases[] = {{0, 0xFFFFFF},   {5, 0x00FFFF},   {31, 0xFFA54A},  {32, 0x4040C0}, {64, 0x808080},
                 {100, 0xC8C838}, {127, 0xFEFE02}, {128, 0x000000}, {256, 0x000000}};
    for (const auto &c : cases)
        EXPECT_EQ(engine.mh_Kolory[size_t(c.index)], c.colour) << c.index;
}

TEST_F(MorphGraphTest, EveryOpenRowIsAColumnAtTheHeightOfItsValues)
{
    ASSERT_TRUE(engine.mh_Collect(50));
    ASSERT_EQ(engine.mh_Par_End, 124);
    // 125 columns have 124 gaps between them, so the width is divided by the last index.
    EXPECT_FLOAT_EQ(engine.mh_Spacer, 607.0f / 124.0f);
    for (qint64 row = 0; row <= 124; ++row) {
        const CwkVirCont &p = parameterOf(row);
        const bool wide = p.Max >= 128;
        // Without the cast to quint8, a byte above 127 would read as negative where char is
        // signed.
        const qint64 stepValue =
            quint8(ToolsSession::current().Morphers[50]->Data.at(int(engine.GenPar_Inx[row])));
        // Parameters reaching 128 or more are drawn at half height, rounded down: 100 gives 50 and
        // 255 gives 127.
        EXPECT_EQ(engine.mh_Par_MA[row], wide ? 50 : 100) << row;
        EXPECT_EQ(engine.mh_Par_DA[row], wide ? 127 : 255) << row;
        EXPECT_EQ(engine.mh_Par_RA[row], wide ? stepValue / 2 : stepValue) << row;
        EXPECT_EQ(engine.mh_Par_G[row], p.Section) << row;
    }
    // The name characters are drawn in their section's colour.
    EXPECT_EQ(engine.mh_Kolory[size_t(engine.mh_Par_G[110])], 0xC8C838u);
}

TEST_F(MorphGraphTest, ExcludedRowsLeaveTheGraphAndTheOthersWiden)
{
    for (qint64 row = 2; row <= 124; ++row)
        engine.set_ParFilter(row, true);
    ASSERT_TRUE(engine.mh_Collect(0));
    // Rows 0 and 1 remain: the last column's index is 1, and the single gap takes the whole width.
    EXPECT_EQ(engine.mh_Par_End, 1);
    EXPECT_FLOAT_EQ(engine.mh_Spacer, 607.0f);
    engine.set_ParFilter(1, true);
    ASSERT_TRUE(engine.mh_Collect(0));
    EXPECT_EQ(engine.mh_Par_End, 0);
    // Step 101 is refused, and the end index drops to -1, which differs from the 0 of a single
    // column.
    EXPECT_FALSE(engine.mh_Collect(101));
    EXPECT_EQ(engine.mh_Par_End, -1);
}
