// The rows of the search box by type, and finding a typed text among them.
#include "search/SearchList.h"
#include "SearchFixture.h"
#include "model/ProgramSession.h"

namespace
{

// Rows carry names padded with blanks to 20 characters, so expected texts need the same padding; a
// longer name would stay uncut.
QString name20(const QString &name)
{
    return name.leftJustified(20, QLatin1Char(' '));
}

TEST_F(SearchTest, ProgramRowsByTypeWithTheirKeys)
{
    // Two programs share category 7, in byte 124. The lower bank is listed first, so the first key
    // is 2 * 1000 + 13 = 2013.
    prog(2, 13).Data[124] = 7;
    prog(4, 0).Data[124] = 7;
    // A group is eight neighbouring slots in each of six banks, hence 48 rows, and group 15 starts
    // at slot 15 * 8 = 120. Type 42 is unknown and gives no rows and mode -1.
    const struct {
        qint64 type, value;
        int rows;
        qint64 firstKey;
        QString firstText;
    } cases[] = {
        {SearchList::ByName, 0, 768, 0, name20("P0-0")},
        {SearchList::ByNumber, 0, 768, 0, "0 " + name20("P0-0")},
        {SearchList::ByCategory, 7, 2, 2013, name20("P2-13")},
        {SearchList::ByBank, 5, 128, 5000, name20("P5-0")},
        {SearchList::ByGroup, 0, 48, 0, name20("P0-0")},
        {SearchList::ByGroup, 15, 48, 120, name20("P0-120")},
        {42, 0, 0, -1, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " value " << c.value);
        const SearchList::Rows rows = SearchList::build(c.type, c.value, false);
        ASSERT_EQ(rows.texts.size(), c.rows);
        ASSERT_EQ(rows.keys.size(), c.rows);
        if (c.rows == 0) {
            EXPECT_EQ(rows.mode, -1);
            continue;
        }
        EXPECT_EQ(rows.mode, c.type);
        EXPECT_EQ(rows.keys.first(), c.firstKey);
        EXPECT_EQ(rows.texts.first(), c.firstText);
    }
    // The group list runs bank by bank.
    const SearchList::Rows group = SearchList::build(SearchList::ByGroup, 1, false);
    // Group 1 covers slots 8 to 15, so indexes 6 and 7 end bank 0 and index 8 starts bank 1 at key
    // 1008.
    EXPECT_EQ(group.keys.mid(6, 4), (QVector<qint64>{14, 15, 1008, 1009}));
}

TEST_F(SearchTest, TheLocationSuffixNamesBankGroupAndPlace)
{
    const SearchList::Rows numbers = SearchList::build(SearchList::ByNumber, 0, true);
    // Rows are indexed by bank * 128 + slot, unlike the keys. Slot 13 shows as group 13 / 8 + 1 =
    // 2 and place 13 % 8 + 1 = 6.
    EXPECT_EQ(numbers.texts.at(2 * 128 + 13), "13 " + name20("P2-13") + "      RO-Za G: 2 P: 6");

    for (int j = 0; j < 128; ++j)
        stack(false, j).SetNameA(QStringLiteral("S%1").arg(j));
    ProgramSession::current().STACK_SD = 2;
    const SearchList::Rows stacks = SearchList::build(SearchList::StackByName, 0, true);
    ASSERT_EQ(stacks.texts.size(), 128);
    // By name the stack suffix leaves out the bank; the number rows below include it.
    EXPECT_EQ(stacks.texts.at(13), name20("S13") + "      G: 2 P: 6");
    EXPECT_EQ(stacks.keys.at(13), 13);
    const SearchList::Rows stackNumbers = SearchList::build(SearchList::StackByNumber, 0, true);
    EXPECT_EQ(stackNumbers.texts.at(13), "13 " + name20("S13") + "      VA-Z8 G: 2 P: 6");
}

TEST_F(SearchTest, StackRowsComeFromTheFirstBankOfTheCurrentMode)
{
    // Both stacks get category 9, so the single key found tells which bank was read: 3 for the
    // split one, 5 for the other.
    stack(true, 3).Data[2] = 9;
    stack(false, 5).Data[2] = 9;
    ProgramSession::current().STACK_SD = 1;
    EXPECT_EQ(SearchList::build(SearchList::StackByCategory, 9, false).keys, QVector<qint64>{3});
    ProgramSession::current().STACK_SD = 2;
    EXPECT_EQ(SearchList::build(SearchList::StackByCategory, 9, false).keys, QVector<qint64>{5});
}

TEST_F(SearchTest, WholeTextsMatchLetterCaseAsideAndTheFirstWins)
{
    // Equal but for case, at rows 5 and 385; finding 5 shows that the earlier row wins.
    prog(0, 5).SetNameA(QStringLiteral("Bass One"));
    prog(3, 1).SetNameA(QStringLiteral("bass one"));
    const SearchList::Rows rows = SearchList::build(SearchList::ByName, 0, false);
    EXPECT_EQ(SearchList::find(rows, "BASS ONE            "), 5);
    EXPECT_EQ(SearchList::find(rows, "Bass One"), -1) << "the name's trailing blanks count";
    EXPECT_EQ(SearchList::find(rows, QString()), -1);
    // The result is a row index, here 386, not the key 3002.
    EXPECT_EQ(SearchList::find(rows, name20("P3-2").toUpper()), 3 * 128 + 2);
    // With the location the two equal names are told apart.
    const SearchList::Rows located = SearchList::build(SearchList::ByName, 0, true);
    EXPECT_EQ(SearchList::find(located, name20("bass one") + "      DO-RE G: 1 P: 2"), 3 * 128 + 1);
}

} // namespace
