/*
 * Checks the texts for banks, slots and stack banks, and the helpers for fixed width and clamping.
 * The inputs count from 0 and the shown numbers from 1, with eight places to a group; plain
 * functions are called, so no model has to be built.
 */
#include <gtest/gtest.h>

#include "model/BankNames.h"
#include "model/BankText.h"

namespace
{

namespace D = Declaration_Module;

TEST(Naming, PositionAndBankTexts)
{
    // Place 9 is group 9 / 8 = 1 and place 9 % 8 = 1, shown as G 2 P 2. Division rounds toward
    // zero, so -1 gives G 1 P 0 and -9 gives G 0 P 0. A bank without a name keeps its number and
    // the separator, as in "7 : G 1 P 1".
    struct Case {
        QString got;
        QString expected;
    } cases[] = {
        {D::BankProgName(0), "1 VA-Z8"},
        {D::BankProgName(-1), "0 "},
        {D::VAV_Bank_Name(6), ""},
        {D::VAV_Bank_Name(5), "USER"},
        {D::BankProgName_Sm(2), "RO-Za"},
        {D::FormatBankProg(0, 0), "1 VA-Z8: G 1 P 1"},
        {D::FormatBankProg(5, 127), "6 USER: G 16 P 8"},
        {D::FormatBankProg(6, 0), "7 : G 1 P 1"},
        {D::FormatGroupProg(9), "G 2   P 2"},
        {D::FormatGroupProg_2(9), "G 2 P 2"},
        {D::FormatGroupProg_2(-1), "G 1 P 0"},
        {D::FormatGroupProg_2(128), "G 17 P 1"},
        {D::FormatGroupProg_2(-9), "G 0 P 0"},
        {D::ZA8X_Group_Name(15), "Group 16"},
        {D::FormatBankStack(true, 1, 8), "Split+: G 2 P 1"},
        {D::FormatBankStack(true, 4, 0), ": G 1 P 1"},
        {D::FormatStackBankProg(false, 2, 127), "Binaural : G 16 P 8"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.got, c.expected);
    EXPECT_EQ(D::get_NumGroup(-9), -1);
    EXPECT_EQ(D::get_NumProg(-9), -1);
    EXPECT_EQ(D::get_NumGroup(127), 15);
    EXPECT_EQ(D::get_NumProg(127), 7);
}

// A text names a bank as the lists do: a user bank by its number and name,
// its slots as the lists' positions; a bank the lists give no name by its
// number alone, with no blank left where the name would be.
TEST(Naming, BanksInSentencesAsTheListsNameThem)
{
    // Bank 7 has no name and reads "8", where the list text would leave a blank after the number.
    // Slot 20 is G 3 P 5, from 20 / 8 = 2 with remainder 4. Zero takes the plural.
    struct Case {
        QString got;
        QString expected;
    } cases[] = {
        {BankText::programBank(0), "1 VA-Z8"},
        {BankText::programBank(5), "6 USER"},
        {BankText::programBank(7), "8"},
        {BankText::programBank(19), "20"},
        {BankText::programSlot(0, 0), D::FormatBankProg(0, 0)},
        {BankText::programSlot(5, 127), D::FormatBankProg(5, 127)},
        {BankText::programSlot(7, 20), "8: G 3 P 5"},
        {BankText::counted(1, "program", "programs"), "1 program"},
        {BankText::counted(2, "program", "programs"), "2 programs"},
        {BankText::counted(0, "program", "programs"), "0 programs"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(Naming, StackBankNamesInThreeLengths)
{
    // Split has banks 0 to 3 and double 0 to 5, so the same number means different banks: 3 is
    // Factory Split+ or Factory Double. Numbers outside the range give empty texts in all three
    // lengths.
    struct Case {
        bool split;
        qint64 bank;
        const char *name, *button, *shortName;
    } cases[] = {
        {true, 0, "Split", "SPLIT", "U-SPL"},
        {true, 1, "Split+", "SPLIT+", "U-SPL+"},
        {true, 2, "Factory Split", "F-SPLIT", "F-SPL"},
        {true, 3, "Factory Split+", "F-SPLIT+", "F-SPL+"},
        {true, 4, "", "", ""},
        {false, 0, "Double", "DOUBLE", "U-DBL"},
        {false, 1, "Double+", "DOUBLE+", "U-DBL+"},
        {false, 2, "Binaural", "BINAURAL", "U-BIN"},
        {false, 3, "Factory Double", "F-DOUBLE", "F-DBL"},
        {false, 4, "Factory Double+", "F-DOUBLE+", "F-DBL+"},
        {false, 5, "Factory Binaural", "F-BINAURAL", "F-BIN"},
        {false, 6, "", "", ""},
        {false, -1, "", "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(D::BankStackName(c.split, c.bank), c.name);
        EXPECT_EQ(D::BankStackNameBUT(c.split, c.bank), c.button);
        EXPECT_EQ(D::BankStackName_sm(c.split, c.bank), c.shortName);
    }
}

TEST(Naming, FixedWidthTextsAndClamping)
{
    // Short texts are filled with blanks at the end and long ones cut, so the result has exactly
    // the requested length.
    EXPECT_EQ(D::AssertString(QByteArray("abc"), 5), QByteArray("abc  "));
    EXPECT_EQ(D::AssertString(QByteArray("abcdef"), 3), QByteArray("abc"));
    EXPECT_EQ(D::AssertString(QByteArray(), 0), QByteArray());
    EXPECT_EQ(D::AssertString(QByteArray("abc"), 3), QByteArray("abc"));
    // Bytes, not characters: a two-byte character counts twice and may be cut.
    EXPECT_EQ(D::AssertString(QString::fromUtf8("\xc3\xa9t\xc3\xa9"), 3), QByteArray("\xc3\xa9t"));
    EXPECT_EQ(D::AssertSize(5, 0, 3), 3);
    EXPECT_EQ(D::AssertSize(-2, -1, 10), -1);
    // With the bounds reversed the lower one is tested first: 2 is below 3 and becomes 3, while 4
    // passes that test and is then cut to the upper bound 1.
    EXPECT_EQ(D::AssertSize(2, 3, 1), 3);
    EXPECT_EQ(D::AssertSize(4, 3, 1), 1);
}

} // namespace
