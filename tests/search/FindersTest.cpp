// Finding a program's duplicates in the user banks and the stacks that use it.
#include "search/Finders.h"
#include "SearchFixture.h"
#include "model/ProgramSession.h"
#include "search/SearchSession.h"

namespace
{

TEST(ComperMM, ComparesWholeImagesOfTheSameLength)
{
    EXPECT_TRUE(ModPop::ComperMM(QByteArray("abc"), QByteArray("abc")));
    EXPECT_FALSE(ModPop::ComperMM(QByteArray("abc"), QByteArray("abd")));
    // A shorter image is never read past its end, and never equal.
    EXPECT_FALSE(ModPop::ComperMM(QByteArray("abcd"), QByteArray("abc")));
    EXPECT_FALSE(ModPop::ComperMM(QByteArray("abc"), QByteArray("abcd")));
    EXPECT_FALSE(ModPop::ComperMM(QByteArray(), QByteArray("a")));
}

// The copies are made in bank 4 before bank 1, so the expected lines prove that the result follows
// bank order and not the order of writing. The place asked about is left out of its own list.
TEST_F(SearchTest, DuplicatesAreOtherPlacesWithTheWholeImageEqualInBankOrder)
{
    prog(4, 20).Data = ProgramSession::current().programAt(1, 9)->Data;
    prog(1, 100).Data = ProgramSession::current().programAt(1, 9)->Data;
    // The same sound under another name is not a duplicate.
    prog(2, 3).Data = ProgramSession::current().programAt(1, 9)->Data;
    // The name is part of the image, so renaming the copy is enough to make the comparison fail.
    prog(2, 3).SetNameA(QStringLiteral("Other"));

    const ModPop::Duplicates d = ModPop::duplicatesOf(1, 9);
    EXPECT_EQ(d.heading, "VE-8 G 2   P 2 (P1-9 ) ");
    EXPECT_EQ(d.lines, (QStringList{"Bank VE-8 G 13   P 5 (P1-9 )", "Bank VA-V G 3   P 5 (P1-9 )"}));

    EXPECT_TRUE(ModPop::duplicatesOf(0, 0).lines.isEmpty());
}

TEST_F(SearchTest, AFactoryProgramIsComparedWithEveryUserProgram)
{
    // The copy sits in the last place of the last user bank, so the search has to run to the very
    // end to find it.
    prog(5, 127).Data = ProgramSession::current().programBanks()[7][3]->Data;
    EXPECT_EQ(ModPop::duplicatesOf(7, 3).lines.size(), 1);
}

TEST_F(SearchTest, StackAssignmentsSearchTheFirstBankOfTheModeLowerFirst)
{
    for (int j = 0; j < 128; ++j) {
        // Every stack is first pointed at programs this test does not search for, so only the
        // layers set below can match.
        setLayers(stack(false, j), 0, 0, 0, 1);
        setLayers(stack(true, j), 0, 0, 0, 1);
    }
    setLayers(stack(false, 4), 2, 7, 2, 7);
    setLayers(stack(false, 90), 1, 1, 2, 7);
    setLayers(stack(true, 10), 2, 7, 0, 0);

    ProgramSession::current().STACK_SD = 0;
    // The count is of layers, not stacks: stack 4 uses the program in both layers and stack 90 in
    // its upper one, which makes 3.
    EXPECT_EQ(ModPop::FindStackAssignment(2, 7), "(3)");
    const QString five = "5 G 1   P 5  " + stack(false, 4).NameCL();
    const QString ninetyOne = "91 G 12   P 3  " + stack(false, 90).NameCL();
    EXPECT_EQ(SearchSession::current().AssignedText,
              (QStringList{"", "Assigned in DOUBLE : ", "", "DOUBLE  " + five + " : LOWER",
                           "DOUBLE  " + five + " : UPPER", "DOUBLE  " + ninetyOne + " : UPPER"}));

    ProgramSession::current().STACK_SD = 1;
    EXPECT_EQ(ModPop::FindStackAssignment(2, 7), "(1)");
    EXPECT_EQ(SearchSession::current().AssignedText.first(), "Assigned in SPLIT : ");
    EXPECT_TRUE(SearchSession::current().AssignedText.last().startsWith("SPLIT  11 G 2   P 3  "));

    // A search without a match must also clear the text left by the search before it.
    EXPECT_EQ(ModPop::FindStackAssignment(3, 3), "( - )");
    EXPECT_TRUE(SearchSession::current().AssignedText.isEmpty());
}

TEST_F(SearchTest, AStoredLayerBank255PointsIntoBankZero)
{
    for (int j = 0; j < 128; ++j)
        setLayers(stack(false, j), 1, 1, 1, 1);
    // Only this lower layer can match, since all the others point to bank 1; a stored 255 has to
    // count as bank 0.
    setLayers(stack(false, 0), 255, 6, 1, 1);
    ProgramSession::current().STACK_SD = 0;
    EXPECT_EQ(ModPop::FindStackAssignment(0, 6), "(1)");
}

} // namespace
