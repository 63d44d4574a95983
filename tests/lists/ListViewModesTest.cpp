// The bank and category list filling itself, its selection and clicks, and
// the view mode all program lists share.
#include "app/CoreWiring.h"
#include "common/BankEdits.h"
#include "library/Libraries.h"
#include "lists/ListsSession.h"
#include "lists/NewLibrary_Module.h"
#include "lists/ui/List_Box_Class.h"
#include "model/ModelState.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{

// Checks how a list fills itself from the programs, what its selection and clicks report, and how
// the shared view mode sets row heights. SetUp puts all programs of banks 0 to 5 in category 1
// with Data[74] and Data[80] at zero, so the programs a test changes afterwards are the only
// matches for its filters. The tests then fill a list and compare its rows, or count its signals
// with spies.
class ListViewModesTest : public ::testing::Test
{
  protected:
    Libraries libraries;
    void SetUp() override
    {
        CoreWiring::joinFloors(libraries);
        ModelState::startUp();
        // Every user program away from category 3, unison and the arpeggiator.
        for (qint64 b = 0; b < 6; ++b)
            for (qint64 p = 0; p < 128; ++p) {
                BankEdits::changeProgram(b, p, [](VAV_Program &program) {
                    program.SetCat(1);
                    program.Data[74] = 0;
                    program.Data[80] = 0;
                });
            }
    }
    void TearDown() override { CoreWiring::joinFloors(libraries); }

    // BANK and PROG run in parallel: entry r of each names the bank and slot that row r shows.
    // Both must hold at least count() entries.
    static QVector<QPair<qint64, qint64>> rows(const List_Box_Class &list)
    {
        QVector<QPair<qint64, qint64>> out;
        for (int r = 0; r < list.count(); ++r)
            out.append({list.BANK[size_t(r)], list.PROG[size_t(r)]});
        return out;
    }
};

} // namespace

TEST_F(ListViewModesTest, PopulatingListsTheUserBanksInBankAndSlotOrder)
{
    List_Box_Class list;
    // Bank 2 is changed before bank 0, so the expected order, {0, 5} then {2, 100}, comes from the
    // bank number and not from the order of the changes.
    BankEdits::changeProgram(2, 100, [&](VAV_Program &r) { r.SetCat(3); });
    BankEdits::changeProgram(0, 5, [&](VAV_Program &r) { r.SetCat(3); });
    list.Populate_Cat(3);
    EXPECT_EQ(rows(list), (QVector<QPair<qint64, qint64>>{{0, 5}, {2, 100}}));

    // Nothing arpeggiated: no rows, and nothing to choose.
    QSignalSpy actions(&list, &List_Box_Class::ACTION);
    list.Populate_Arp();
    EXPECT_EQ(list.count(), 0);
    // Choosing a row that does not exist must stay silent: no ACTION for a program that is not
    // there.
    list.selectRow(0);
    EXPECT_EQ(actions.size(), 0);

    BankEdits::changeProgram(4, 9, [&](VAV_Program &r) { r.TurnOn_Arp(); });
    list.Populate_Arp();
    EXPECT_EQ(rows(list), (QVector<QPair<qint64, qint64>>{{4, 9}}));
    // Program 9 of bank 4 still has its arpeggiator on from the step before; it must not show up
    // here, as each filling replaces the rows of the last.
    BankEdits::changeProgram(1, 2, [&](VAV_Program &r) { r.Data[74] = 1; });
    list.Populate_Unison();
    EXPECT_EQ(rows(list), (QVector<QPair<qint64, qint64>>{{1, 2}}));

    list.Populate_Bank(3);
    ASSERT_EQ(list.count(), 128);
    EXPECT_EQ(rows(list).front(), (QPair<qint64, qint64>{3, 0}));
    EXPECT_EQ(rows(list).back(), (QPair<qint64, qint64>{3, 127}));
}

TEST_F(ListViewModesTest, SetListindexSelectsQuietlyAndALaterChoiceIsAnnounced)
{
    List_Box_Class list;
    list.Populate_Bank(2);
    // Both callbacks look the row up in BANK and PROG, so row 8 of bank 2 gives 2 and 8, the two
    // numbers expected in ACTION below.
    list.get_BankNo = [&list](qint64 r) { return list.BANK[size_t(r)]; };
    list.get_ProgNo = [&list](qint64 r) { return list.PROG[size_t(r)]; };
    QSignalSpy actions(&list, &List_Box_Class::ACTION);
    list.setListindex(7);
    EXPECT_EQ(list.ListIndex(), 7);
    EXPECT_EQ(actions.size(), 0);
    list.selectRow(8);
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions.at(0).at(0).toLongLong(), 2);
    EXPECT_EQ(actions.at(0).at(1).toLongLong(), 8);
    // -1 clears the selection, again without a signal: the count stays at the one from selectRow.
    list.setListindex(-1);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(actions.size(), 1);
}

TEST_F(ListViewModesTest, TheViewModeSetsTheRowHeightOfTheListsThatFollowIt)
{
    // Modes 0 and 1 have heights of their own; the other values tried, -1 and 7 among them, all
    // give 32.
    const struct {
        qint64 mode, height;
    } cases[] = {{0, 48}, {1, 20}, {2, 32}, {3, 32}, {-1, 32}, {7, 32}};
    for (const auto &c : cases) {
        List_Box_Class list;
        list.Change_View(c.mode);
        EXPECT_EQ(list.DefaultRowHeight(), c.height) << c.mode;
    }

    // Both lists open at 48, the height of mode 0, but only one calls followViewMode. The other
    // must keep its 48 through the switches.
    List_Box_Class following, alone;
    following.Open();
    alone.Open();
    EXPECT_EQ(following.DefaultRowHeight(), 48);
    following.followViewMode();
    NewLibrary_Module::Change_List_View_Mode(1);
    EXPECT_EQ(following.DefaultRowHeight(), 20);
    EXPECT_EQ(alone.DefaultRowHeight(), 48);
    // A list opened after the switch starts in the new mode.
    List_Box_Class later;
    later.Open();
    EXPECT_EQ(later.DefaultRowHeight(), 20);
    NewLibrary_Module::Change_List_View_Mode(2);
    EXPECT_EQ(following.DefaultRowHeight(), 32);

    // A new run starts expanded.
    ListsSession next;
    // While this object lives, next is the current session, so RowsHeight gives 48 although the
    // session before was left in mode 2 with 32. next is declared first and therefore outlives it.
    const ListsSession::Installed installed(next);
    EXPECT_EQ(NewLibrary_Module::RowsHeight(), 48);
    EXPECT_EQ(NewLibrary_Module::SYNTH_NAME, "VA-Z8");
}

TEST_F(ListViewModesTest, TheCategorySpotTakesClicksOnlyInTallRows)
{
    List_Box_Class list;
    list.Populate_Bank(1);
    list.resize(300, 400);
    list.show();
    QSignalSpy cats(&list, &List_Box_Class::Pop_Cat);
    QSignalSpy menus(&list, &List_Box_Class::Pop_Menu);
    QSignalSpy actions(&list, &List_Box_Class::ACTION);
    for (qint64 mode : {0, 2, 1}) {
        list.Change_View(mode);
        cats.clear();
        // Presses on every pixel line of row 1, 10 pixels from its right edge, so the spot is met
        // wherever it sits in the row's height. The heights tried are 48, 32 and 20.
        for (int y = 0; y < int(list.DefaultRowHeight()); ++y) {
            const QRect cell = list.visualItemRect(list.item(1));
            // visualItemRect answers in viewport coordinates, while the points given to Press are
            // mapped to the list itself, frame included.
            const QPoint at = list.viewport()->mapTo(&list, cell.topLeft() + QPoint(cell.width() - 10, y));
            list.Press(at.x(), at.y(), false);
        }
        EXPECT_EQ(cats.isEmpty(), mode == 1) << mode;
    }
    // A contextual click on another row chooses it first, then opens the menu.
    actions.clear();
    const QRect cell = list.visualItemRect(list.item(4));
    const QPoint at = list.viewport()->mapTo(&list, cell.center());
    list.Press(at.x(), at.y(), true);
    EXPECT_EQ(actions.size(), 1);
    ASSERT_EQ(menus.size(), 1);
    // Row 4 is now selected, so the second contextual click adds a menu request but no further
    // ACTION.
    list.Press(at.x(), at.y(), true);
    EXPECT_EQ(actions.size(), 1);
    EXPECT_EQ(menus.size(), 2);
}
