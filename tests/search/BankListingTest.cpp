// The program bank names listing.
#include "search/BankListing.h"
#include "SearchFixture.h"

namespace
{

TEST_F(SearchTest, OneBankListsAHeaderAnEmptyLineAndEveryPlace)
{
    const QString end = BankListing::lineEnd();
    prog(1, 72).Data[124] = 3;
    const QString plain = BankListing::PrintBank(1, false, false);
    const QStringList lines = plain.split(end);
    // The heading, the empty line and 128 programs, plus the empty piece that split() leaves after
    // the last line end.
    ASSERT_EQ(lines.size(), 2 + 128 + 1);
    EXPECT_EQ(lines[0], "2 VE-8");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], QString("P1-0").leftJustified(20));
    EXPECT_TRUE(lines.last().isEmpty()) << "the last program line ends too";

    const QStringList full = BankListing::PrintBank(1, true, true).split(end);
    // Places count from 1 in groups of eight, so program 72 is 72 / 8 + 1 = group 10, place 1.
    EXPECT_EQ(full[2], "G 1 P 1  " + QString("P1-0").leftJustified(20));
    // From group 10 the names start one column further right.
    EXPECT_EQ(full[2 + 72],
              "G 10 P 1  " + QString("P1-72").leftJustified(20) + "    " + prog(1, 72).Category());
}

TEST_F(SearchTest, AllBanksGiveSixHeadersAnd768Programs)
{
    const QString end = BankListing::lineEnd();
    const QString all = BankListing::allBanks(false, false);
    EXPECT_EQ(all.count("VA-Z8" + end), 1);
    // Each bank takes 2 + 128 + 2 = 132 lines; six give 792, and split() adds one empty piece at
    // the end.
    EXPECT_EQ(all.split(end).size(), 6 * (2 + 128 + 2) + 1);
    EXPECT_TRUE(all.endsWith(QString("P5-127").leftJustified(20) + end + end + end));
}

} // namespace
