// The bank area of the main window: the program banks side by side, the
// category browser, the buttons and scroll bar that switch between them, and
// what choosing, dragging and typing in them does.
#include "EditorFixture.h"
#include "common/BankEdits.h"

#include "common/TestOutput.h"

#include "base/Dialogs.h"
#include "editor/ui/BankList_cont.h"
#include "editor/ui/CatBankCont.h"
#include "editor/ui/PRBK_cont.h"
#include "library/Libraries.h"
#include "library/Library_Class.h"
#include "lists/NewLibrary_Module.h"
#include "lists/drag_Class_Prg.h"
#include "lists/ui/List_Box_Class.h"
#include "midi/MIDI_Module.h"
#include "model/ModelHooks.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/SysexMessage.h"
#include "model/VAV_Program.h"
#include "sysex/SysexHooks.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/HorScrollClass.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace
{

// Puts the bank panel on top of the MIDI editor fixture and replaces what would wait for a person:
// messages, questions and popup menus are recorded and answered at once. A test acts on the panel,
// then compares the lists, the current ProgramSession and the bytes gathered in loop->sent. The
// panel is a single shared instance, so SetUp fetches it and TearDown destroys it around each
// test.
class BankBrowserTest : public EditorMidiTest
{
  protected:
    void SetUp() override
    {
        EditorMidiTest::SetUp();
        makePanelFaces();
        // The name spells out the place, so "b3s40" can only have come from bank 3, slot 40, and
        // an exchange or a wrong row shows up in the text. Category 0 everywhere gives the
        // category tests a known start: a category holds exactly what the test puts into it.
        for (int b = 0; b < 12; ++b)
            for (int s = 0; s < 128; ++s)
                BankEdits::changeProgram(b, s, [&](VAV_Program &p) {
                    p.SetNameA(QStringLiteral("b%1s%2").arg(b).arg(s));
                    p.SetCat(0);
                });
        Dialogs::hooks().message = [this](const QString &t) { told << t; };
        // Answering yes lets a command that asks first run through to its effect; the question
        // stays in asked.
        Dialogs::hooks().confirm = [this](const QString &t) {
            asked << t;
            return true;
        };
        // Stands in for the user at a popup menu. A negative menuChoice returns an empty optional,
        // as when the menu is dismissed; otherwise the number is the zero-based index of the
        // chosen entry. The entries are kept as well, so a test can check what was offered. Set
        // menuChoice before the click that opens the menu, because the answer is given during that
        // call.
        ModelHooks::hooks().popup = [this](const QVector<ModelHooks::MenuItem> &menu, std::optional<qint64>,
                                           std::optional<qint64>) {
            menus << menu;
            return menuChoice < 0 ? std::optional<int>() : std::optional<int>(int(menuChoice));
        };
        panel = &PRBK_cont::instance(libraries);
        panel->services.playKey = [this](const QString &key) { played << key; };
        // No command can run at first, which is the state the faded buttons are tested in; a test
        // that needs them replaces this and calls updateCommands().
        panel->services.canRun = [](qint64) { return false; };
        panel->setBounds(22, 62, 980, 700);
        panel->show();
        holder = panel->BankHolder();
        browser = panel->CatBank();
        // Pending layout and show events are handled before the pointers are used in a test, and
        // whatever setting up has sent is dropped last, so loop->sent starts empty.
        QApplication::processEvents();
        loop->sent.clear();
    }

    void TearDown() override
    {
        // The panel goes before the base fixture, since it was built on the libraries that fixture
        // provides.
        PRBK_cont::destroyInstance();
        EditorMidiTest::TearDown();
    }

    List_Box_Class *list(int bank) const { return holder->PgGrid(bank); }
    static QString nameAt(qint64 bank, qint64 slot)
    {
        return ProgramSession::current().programAt(bank, slot)->trimName();
    }
    // The centre of a row in viewport coordinates, which is why the drag events below go to the
    // viewport and not to the list. It depends on the current row height and scroll position, so
    // take it anew after either changes.
    QPoint rowPoint(List_Box_Class *l, int row) const { return l->visualItemRect(l->item(row)).center(); }
    // Brings a drag over the list as Qt delivers it: first the enter event, then a move at the
    // same point. Call it before dropAt(), which sends the drop alone. The two points may differ,
    // and the tests use that to tell the row passed over from the row dropped on.
    void moveTo(List_Box_Class *l, const QPoint &at, QMimeData &data)
    {
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(l->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(l->viewport(), &move);
    }
    void dropAt(List_Box_Class *l, const QPoint &at, QMimeData &data)
    {
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(l->viewport(), &drop);
    }
    // Stored-program writes (F0 10 58 02 bank slot ...) sent since the last clear.
    QList<QPair<int, int>> writes() const
    {
        // Pairs of bank and slot in the order sent, so a comparison also checks the order of the
        // writes. A message starting F0 10 58 02 04 01 gives {4, 1}. The size test keeps the fixed
        // positions inside the message, and quint8 is needed because a signed char holding F0
        // would compare as -16.
        QList<QPair<int, int>> out;
        for (const QByteArray &m : loop->sent)
            if (m.size() > 6 && quint8(m.at(0)) == 0xF0 && quint8(m.at(3)) == 0x02)
                out.append({quint8(m.at(4)), quint8(m.at(5))});
        return out;
    }

    PRBK_cont *panel = nullptr;
    BankList_cont *holder = nullptr;
    CatBankCont *browser = nullptr;
    QStringList told, asked, played;
    QList<QVector<ModelHooks::MenuItem>> menus;
    // -1 dismisses the menu, so a test that sets nothing chooses nothing.
    qint64 menuChoice = -1;
};

// Lists 0 to 5 stand 270 pixels apart and are 260 wide, leaving a gap of 10: list 2 begins at x =
// 540. The later placed lists get the same step with a negative sign, so list 7 lies at -1890,
// left of the holder. The lists after those are checked by their size alone.
TEST_F(BankBrowserTest, TheUserBanksStandSideBySideAndTheHiddenListsOutOfView)
{
    EXPECT_EQ(holder->pos(), QPoint(4, 25));
    for (int i = 0; i < BankList_cont::Lists; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list(i)->count(), 128);
        if (i <= 5)
            EXPECT_EQ(list(i)->geometry(), QRect(270 * i, 20, 260, holder->height() - 24));
        else if (i < BankList_cont::PlacedLists)
            EXPECT_EQ(list(i)->x(), -270 * i);
        else
            EXPECT_EQ(list(i)->geometry().size(), QSize(16, 13));
    }
    EXPECT_EQ(holder->numOfBanks, 19);
    // The panel's height follows the main window's; the lists follow the panel.
    EXPECT_EQ(holder->height(), 700 - 25 - 2);
    // The scroll bar takes what the panel's width leaves beside a fixed 519 pixels: 980 - 519 =
    // 461.
    EXPECT_EQ(panel->HorScr()->width(), 980 - 519);
}

TEST_F(BankBrowserTest, TheButtonsAndTheScrollBarSwitchBetweenBanksAndCategories)
{
    HorScrollClass *scroll = panel->HorScr();
    EXPECT_EQ(scroll->Max, 5);
    struct Step {
        const char *name;
        std::function<void()> act;
        bool banksShown;
        QPoint at; // of the area shown
        qint64 scrollValue;
    };
    // The steps run in order on one panel, each starting where the one before ended. Scrolling
    // moves the holder by 270 per bank: position 3 gives x = -810, and 9 is held at the maximum 5,
    // giving -1350. CATEGORY does not toggle, so a second click leaves the browser shown, and the
    // scroll value survives the change. Scrolling brings the banks back by itself, while BANKS
    // also returns to bank 0.
    const Step steps[] = {
        {"the scroll bar to bank 3", [&] { scroll->SetPosition(3, true); }, true, QPoint(-810, 26), 3},
        {"CATEGORY", [&] { panel->BUT_CT()->Clicked(); }, false, QPoint(0, 26), 3},
        {"CATEGORY again", [&] { panel->BUT_CT()->Clicked(); }, false, QPoint(0, 26), 3},
        {"the scroll bar past the last bank", [&] { scroll->SetPosition(9, true); }, true, QPoint(-1350, 26),
         5},
        {"CATEGORY, then BANKS",
         [&] {
             panel->BUT_CT()->Clicked();
             panel->BUT_UB()->Clicked();
         },
         true, QPoint(0, 26), 0},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(!holder->isHidden(), s.banksShown);
        EXPECT_EQ(!browser->isHidden(), !s.banksShown);
        // The cast gives both branches a common type; the two areas are unrelated pointer types
        // otherwise.
        EXPECT_EQ((s.banksShown ? static_cast<QWidget *>(holder) : browser)->pos(), s.at);
        EXPECT_EQ(scroll->mValue, s.scrollValue);
    }
    // From top 26 on, both areas end two pixels above the panel's bottom.
    EXPECT_EQ(holder->geometry().bottom(), panel->height() - 3);
    EXPECT_EQ(browser->height(), holder->height());
}

TEST_F(BankBrowserTest, CommandsWithoutTheirWindowAreOfferedFaded)
{
    EXPECT_FALSE(panel->BUT_LB()->isEnabled());
    EXPECT_FALSE(panel->BUT_PH()->isEnabled());
    EXPECT_FALSE(panel->BUT_SEARCH()->isEnabled());
    QList<qint64> ran;
    panel->services.canRun = [](qint64) { return true; };
    panel->services.accessPRO = [&ran](qint64 code) {
        ran << code;
        return true;
    };
    // The answers of canRun have changed, so the panel is told to bring its buttons up to date
    // before they are checked and clicked.
    panel->updateCommands();
    EXPECT_TRUE(panel->BUT_LB()->isEnabled());
    EXPECT_TRUE(panel->BUT_PH()->isEnabled());
    panel->BUT_LB()->Clicked();
    panel->BUT_PH()->Clicked();
    // The commands arrive in click order: BUT_LB passes 501, BUT_PH passes 508.
    EXPECT_EQ(ran, (QList<qint64>{501, 508}));
}

TEST_F(BankBrowserTest, TheViewMenuSetsTheRowsOfEveryVisibleListAndNothingWhenDismissed)
{
    struct Case {
        qint64 choice; // index of the chosen entry, -1 dismissed
        qint64 height;
    };
    // The dismissed menu comes first, while the rows still have their opening height of 48, so any
    // change it made would show. Heights 20 and 32 are the cases that tell the visible lists from
    // list 7, which stays at 48; the last entry brings all of them to 48 again.
    const Case cases[] = {{-1, 48}, {0, 20}, {1, 32}, {2, 48}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.choice);
        menuChoice = c.choice;
        panel->BUT_VIEW()->Clicked();
        ASSERT_FALSE(menus.isEmpty());
        EXPECT_EQ(menus.last().size(), 3);
        EXPECT_EQ(menus.last().front().text, QStringLiteral("Names only "));
        EXPECT_EQ(NewLibrary_Module::RowsHeight(), c.height);
        for (int i = 0; i <= 5; ++i)
            EXPECT_EQ(list(i)->DefaultRowHeight(), c.height);
        EXPECT_EQ(browser->ListCat()->DefaultRowHeight(), c.height);
        // The lists no one sees keep the height they opened with.
        EXPECT_EQ(list(7)->DefaultRowHeight(), 48);
    }
}

TEST_F(BankBrowserTest, AClickedRowIsSelectedOnTheInstrumentAndAProgramChosenElsewhereOnlyMovesTheSelection)
{
    // The user picks row 5 of bank 2.
    list(2)->selectRow(5);
    EXPECT_EQ(ProgramSession::current().Cur_SBn[0], 2);
    EXPECT_EQ(ProgramSession::current().Cur_SPr[0], 5);
    EXPECT_EQ(ProgramSession::current().programEdit(0)->trimName(), QStringLiteral("b2s5"));
    const QByteArray sent = wire();
    // Controller 32 (hex 20) carries the bank, 2, and the program change C0 carries the slot, 5.
    // The request that is checked next asks the instrument for that same program.
    EXPECT_TRUE(sent.contains(hex("B0 20 02 C0 05"))) << sent.toHex(' ').toStdString();
    EXPECT_TRUE(sent.contains(SysexMessage::programRequest(2, 5)));

    // Chosen elsewhere: the lists follow and nothing goes back out.
    list(4)->setListindex(9);
    loop->sent.clear();
    MIDI_Module::Select_VoiceBankProgram(0, 3, 7, false, false);
    EXPECT_EQ(list(3)->ListIndex(), 7);
    for (int i : {0, 1, 2, 4, 5})
        EXPECT_EQ(list(i)->ListIndex(), -1) << i;
    EXPECT_TRUE(loop->sent.isEmpty());
}

TEST_F(BankBrowserTest, WithTheUpperLayerOfAStackAClickChoosesItsProgramByNrpn)
{
    VAV_Mode_Module::Change_Edit_SD(1, false);
    VAV_Mode_Module::Change_Edit_LU(2, false);
    // Everything below relies on layer index 1 being edited, so the test stops here if the mode
    // did not take. Index 1 is then where the chosen bank and program are looked up.
    ASSERT_EQ(VAV_Mode_Module::CUR_LAYER(), 1);
    loop->sent.clear();
    list(1)->selectRow(12);
    EXPECT_EQ(ProgramSession::current().Cur_SBn[1], 1);
    EXPECT_EQ(ProgramSession::current().Cur_SPr[1], 12);
    EXPECT_EQ(ProgramSession::current().programEdit(1)->trimName(), QStringLiteral("b1s12"));
    // NRPN 1120 (8 * 128 + 96) = 1, 1121 = 12.
    const QByteArray sent = wire();
    // Controllers 99 and 98 (hex 63 and 62) name the parameter, 6 and 38 (hex 06 and 26) carry the
    // high and low part of its value. Hex 08 60 is 8 and 96, thus 1120, with the bank as value; 08
    // 61 is 1121 with the slot, hex 0C for 12.
    EXPECT_TRUE(sent.contains(hex("B0 63 08 B0 62 60 B0 06 00 B0 26 01"))) << sent.toHex(' ').toStdString();
    EXPECT_TRUE(sent.contains(hex("B0 63 08 B0 62 61 B0 06 00 B0 26 0C")));
}

TEST_F(BankBrowserTest, ARowDroppedOnAnotherSlotExchangesThemAndADropOffTheRowsWritesNothing)
{
    list(1)->setListindex(3);
    DragItem item;
    // Starts the drag without a mouse. The text handed out is the fixed DragTag(), which says
    // nothing of the bank or row, so the source has to be noted by this call; it is therefore
    // repeated before the second drop.
    ASSERT_TRUE(holder->PgGrid_DragRow(list(1), item, 3));
    EXPECT_EQ(item.text, BankList_cont::DragTag());
    QMimeData data;
    data.setText(item.text);
    // Passed over row 2 of bank 4, dropped below the rows (the list's height
    // is raised so that there is room under row 127).
    list(4)->setDefaultRowHeight(1);
    // The drag hovers over row 2 and is let go elsewhere. The drop must go by its own position:
    // b4s2 stays in place although its row was the last one passed over.
    moveTo(list(4), rowPoint(list(4), 2), data);
    dropAt(list(4), QPoint(100, list(4)->height() - 10), data);
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_EQ(nameAt(4, 2), QStringLiteral("b4s2"));
    EXPECT_EQ(nameAt(1, 3), QStringLiteral("b1s3"));

    // Rows of 48 pixels again, so rows 1 and 2 are well apart. The hover is on row 2 and the drop
    // on row 1, and it is slot 1 that is exchanged.
    list(4)->setDefaultRowHeight(48);
    ASSERT_TRUE(holder->PgGrid_DragRow(list(1), item, 3));
    moveTo(list(4), rowPoint(list(4), 2), data);
    dropAt(list(4), rowPoint(list(4), 1), data);
    EXPECT_EQ(nameAt(4, 1), QStringLiteral("b1s3"));
    EXPECT_EQ(nameAt(1, 3), QStringLiteral("b4s1"));
    // An exchange stores two programs, first the slot dropped on, then the slot the drag came
    // from.
    EXPECT_EQ(writes(), (QList<QPair<int, int>>{{4, 1}, {1, 3}}));
    // No row selected, no drag.
    list(2)->setListindex(-1);
    EXPECT_FALSE(holder->PgGrid_DragRow(list(2), item, 4));
}

// A drop that exchanges nothing (let go over the row it came from) leaves
// that row chosen, as a click on it would.
TEST_F(BankBrowserTest, ADropThatExchangesNothingChoosesTheRowUnderThePointer)
{
    list(1)->setListindex(3);
    DragItem item;
    ASSERT_TRUE(holder->PgGrid_DragRow(list(1), item, 3));
    // Meanwhile another program was chosen: the list's row went.
    MIDI_Module::Select_VoiceBankProgram(0, 2, 7, true, true);
    // Makes sure the row is really gone, so that finding row 3 chosen at the end is the work of
    // the drop and not a leftover from the start.
    ASSERT_EQ(list(1)->ListIndex(), -1);
    loop->sent.clear();
    QMimeData data;
    data.setText(item.text);
    moveTo(list(1), rowPoint(list(1), 3), data);
    dropAt(list(1), rowPoint(list(1), 3), data);
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_EQ(list(1)->ListIndex(), 3);
    EXPECT_EQ(ProgramSession::current().Cur_SBn[0], 1);
    EXPECT_EQ(ProgramSession::current().Cur_SPr[0], 3);
    // The choice made by the drop takes the selection from list 2, where row 7 had been chosen
    // meanwhile.
    EXPECT_EQ(list(2)->ListIndex(), -1);
}

TEST_F(BankBrowserTest, TheProgramMenuActsOnItsRowAndRefusesAFactoryBank)
{
    libraries.PLIB = std::make_shared<Library_Class>();
    menuChoice = 0; // Copy
    // The arguments after the list are the bank and the slot the menu is for; the Copy entry names
    // that program, b3s40.
    holder->PgGrid_Pop_Menu(list(3), 3, 40, 0, 0);
    ASSERT_FALSE(menus.isEmpty());
    EXPECT_TRUE(menus.last().front().text.startsWith(QStringLiteral("Copy ")));
    EXPECT_TRUE(menus.last().front().text.contains(QStringLiteral("b3s40")));
    EXPECT_EQ(libraries.PLIB->COPY_COUNT, 1);
    // With a program in the copy buffer Paste is offered: Initialize is the eighth entry.
    menuChoice = 7;
    holder->PgGrid_Pop_Menu(list(6), 6, 2, 0, 0);
    EXPECT_TRUE(menus.last().at(1).text.startsWith(QStringLiteral("Paste ")));
    EXPECT_EQ(menus.last().at(7).text, QStringLiteral("Initialize "));
    // Bank 6 is a factory bank: Initialize is offered there but answered with one message and no
    // write. The same entry on bank 0 stores slot 9 and replaces its name.
    EXPECT_EQ(told.size(), 1);
    EXPECT_TRUE(writes().isEmpty());
    holder->PgGrid_Pop_Menu(list(0), 0, 9, 0, 0);
    EXPECT_EQ(writes(), (QList<QPair<int, int>>{{0, 9}}));
    EXPECT_NE(nameAt(0, 9), QStringLiteral("b0s9"));
}

TEST_F(BankBrowserTest, EveryKeyTypedIntoTheListsPlaysAndNoneSearchesTheRows)
{
    // Row 0 is chosen so that a reaction would be visible: Down would move to row 1, and since the
    // fixture's names all begin with "b", typing that letter would find other rows to jump to.
    list(0)->setListindex(0);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QApplication::sendEvent(list(0), &key);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(list(0), &down);
    EXPECT_EQ(list(0)->ListIndex(), 0);
    browser->ButB(0)->Clicked();
    browser->ListCat()->setListindex(0);
    QApplication::sendEvent(browser->ListCat(), &key);
    QApplication::sendEvent(browser->ListCat(), &down);
    EXPECT_EQ(browser->ListCat()->ListIndex(), 0);
    EXPECT_TRUE(loop->sent.isEmpty());
    // A key that reaches the panel itself is played too, and accepted so that it does not travel
    // on to the parent widget.
    QKeyEvent onPanel(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    QApplication::sendEvent(panel, &onPanel);
    EXPECT_TRUE(onPanel.isAccepted());
    EXPECT_TRUE(played.contains(QStringLiteral("z")));
}

// --- the category browser ---

TEST_F(BankBrowserTest, TheCategoryBrowserHoldsItsControlsWhereTheyBelong)
{
    // 26 category buttons, five bank buttons, and one each for unison and the arpeggiator. The
    // counters number 28 because banks have none: 0 to 25 belong to the categories, 26 to unison
    // and 27 to the arpeggiator.
    EXPECT_EQ(browser->findChildren<CwkBut *>(Qt::FindDirectChildrenOnly).size(), 26 + 5 + 2);
    EXPECT_EQ(browser->findChildren<CatCountCanvas *>(Qt::FindDirectChildrenOnly).size(), 28);
    EXPECT_TRUE(browser->CatText()->isHidden());
    // QRect::right() is x + width - 1, hence the added 1 to get the edge itself.
    EXPECT_EQ(browser->ButB(4)->geometry().right() + 1, 688);
    EXPECT_EQ(browser->CanCatNo(26)->pos(), browser->ButUNIS()->pos() + QPoint(0, 20));
    EXPECT_EQ(browser->CanCatNo(27)->pos(), browser->ButARP()->pos() + QPoint(0, 20));
    EXPECT_EQ(browser->ButB(1)->Caption, QStringLiteral("VE-8"));
    EXPECT_EQ(browser->ButUNIS()->Caption, QStringLiteral("UNISON"));
    EXPECT_EQ(browser->Stat()->text(), QStringLiteral("-"));
    // A category renamed in the library relabels its button.
    libraries.PLIB = std::make_shared<Library_Class>();
    libraries.PLIB->Cat_Label[4] = QStringLiteral("My Pads");
    // The label was written straight into the library, so this signal is what tells the browser to
    // read it again.
    emit ModelEvents::instance().libraryChanged(ModelEvents::ProgramLibrary);
    EXPECT_EQ(browser->ButC(4)->Caption, QStringLiteral("My Pads"));
}

TEST_F(BankBrowserTest, EachButtonListsItsProgramsAndTheCountsAgreeWithTheLists)
{
    // Category 7 in three slots, one of them slot 0; a stored category above
    // 25 counts as 0; unison on two programs; the arpeggiator on one.
    for (const auto &[bank, slot] : {std::pair{0, 0}, {3, 17}, {5, 127}})
        BankEdits::changeProgram(size_t(bank), size_t(slot), [&](VAV_Program &r) { r.SetCat(7); });
    BankEdits::changeProgram(9, 4, [&](VAV_Program &r) { r.SetCat(7); }); // a factory bank is not counted
    // Writes the raw byte 124, giving a category above 25. The program then belongs to category 0
    // and is part of the 765 expected there.
    BankEdits::changeProgram(2, 2, [&](VAV_Program &r) { r.setByte(124, 40); });
    // Values 1 and 2 of byte 74 both count as unison on, so two programs are listed, b1s1 ahead of
    // b4s8.
    BankEdits::changeProgram(1, 1, [&](VAV_Program &r) { r.setByte(74, 1); });
    BankEdits::changeProgram(4, 8, [&](VAV_Program &r) { r.setByte(74, 2); });
    BankEdits::changeProgram(4, 9, [&](VAV_Program &r) { r.setByte(80, 1); });
    struct Case {
        const char *name;
        CwkBut *button;
        qint64 rows;
        QString status;
        QPair<qint64, qint64> firstRow;
    };
    const QString label7 = ModelHooks::categoryLabel(7);
    const QString label3 = ModelHooks::categoryLabel(3);
    // The six user banks hold 6 * 128 = 768 programs. Three carry category 7, which leaves 765 for
    // category 0, and its first row is slot 1 because slot 0 of bank 0 is one of the three. Rows
    // follow bank and then slot order. The pair {-1, -1} marks an empty list, where no first row
    // is looked up.
    const Case cases[] = {
        {"category 7", browser->ButC(7), 3, "Caregory: " + label7 + "   (3)", {0, 0}},
        {"category 0",
         browser->ButC(0),
         768 - 3,
         "Caregory: " + ModelHooks::categoryLabel(0) + "   (765)",
         {0, 1}},
        {"a category no program carries", browser->ButC(3), 0, "Caregory: " + label3 + "   (0)", {-1, -1}},
        {"bank VE-8", browser->ButB(1), 128, "Bank: VE-8   (128)", {1, 0}},
        {"unison", browser->ButUNIS(), 2, "Unison ON: UNISON   (2)", {1, 1}},
        {"arpeggiator", browser->ButARP(), 1, "Arpeggiator ON: ARP   (1)", {4, 9}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.button->Clicked();
        List_Box_Class *l = browser->ListCat();
        EXPECT_EQ(l->count(), c.rows);
        EXPECT_EQ(browser->Stat()->text(), c.status);
        EXPECT_EQ(l->ListIndex(), -1);
        if (c.rows > 0)
            EXPECT_EQ(qMakePair(browser->ListCat_get_BankNo(0), browser->ListCat_get_ProgNo(0)), c.firstRow);
        // Bank buttons are numbered from 0 like the categories, so bank 1 must not be compared
        // with the count of category 1. For the others the counter has to equal the number of rows
        // listed.
        if (c.button->Index >= 0 && c.button != browser->ButB(c.button->Index))
            EXPECT_EQ(CatBankCont::getCatNum(c.button->Index), c.rows);
    }
    EXPECT_TRUE(loop->sent.isEmpty());
}

TEST_F(BankBrowserTest, ARightClickOnACategoryListsNothingAndARowChoosesItsProgram)
{
    browser->ButB(2)->Clicked();
    const QString before = browser->Stat()->text();
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(10, 5), QPointF(10, 5), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(browser->ButC(4), &right);
    // On release the button is named as the cause but no longer among those held down, hence
    // Qt::NoButton.
    QMouseEvent rightUp(QEvent::MouseButtonRelease, QPointF(10, 5), QPointF(10, 5), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(browser->ButC(4), &rightUp);
    // The right click just notes which category it was made on; the listing of bank 2 stays as it
    // was.
    EXPECT_EQ(browser->CatToChange, 4);
    EXPECT_EQ(browser->Stat()->text(), before);
    EXPECT_EQ(browser->ListCat()->count(), 128);

    // The listing of a whole bank starts at slot 0, so row 33 is slot 33, sent as program change
    // hex 21.
    browser->ListCat()->selectRow(33);
    EXPECT_EQ(ProgramSession::current().Cur_SBn[0], 2);
    EXPECT_EQ(ProgramSession::current().Cur_SPr[0], 33);
    EXPECT_TRUE(wire().contains(hex("B0 20 02 C0 21")));
    // The bank lists follow the choice.
    EXPECT_EQ(list(2)->ListIndex(), 33);
}

// --- pictures ---

// Each area drawn at 1x and 2x: the bank titles and the rows show, the
// captions fit their buttons, the status fits its line.
TEST_F(BankBrowserTest, BothAreasAreDrawnWithTheirTitlesRowsAndCaptions)
{
    // Gives category 7 one program, so that its listing has a first row to select and to draw.
    BankEdits::changeProgram(0, 0, [&](VAV_Program &r) { r.SetCat(7); });
    list(0)->setListindex(1);
    for (const qreal ratio : {1.0, 2.0}) {
        for (const bool categories : {false, true}) {
            SCOPED_TRACE(categories ? "categories" : "banks");
            if (categories) {
                panel->BUT_CT()->Clicked();
                browser->ButC(7)->Clicked();
                browser->ListCat()->setListindex(0);
            } else {
                // The round before may have left the categories shown; this returns to the banks
                // with bank 0 at the left.
                panel->setBanks(0);
            }
            QApplication::processEvents();
            // The image is measured in device pixels, 1960 x 1400 at 2x, while the ratio set on it
            // lets the panel paint in its own coordinates.
            QImage img(int(panel->width() * ratio), int(panel->height() * ratio),
                       QImage::Format_ARGB32_Premultiplied);
            img.setDevicePixelRatio(ratio);
            img.fill(Qt::black);
            {
                // The inner block ends the painter before the image is saved and examined.
                QPainter p(&img);
                panel->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
            }
            const QString file = QStringLiteral("bank_area_%1_%2x.png")
                                     .arg(categories ? "categories" : "banks")
                                     .arg(int(ratio));
            ASSERT_TRUE(img.save(testOutputPath(file)));
            // Turns a rectangle in panel coordinates into image pixels, which the ratio does not
            // do for direct pixel access.
            const auto at = [ratio](const QRect &r) { return QRect(r.topLeft() * ratio, r.size() * ratio); };
            if (!categories) {
                // Each visible bank's title band and its first rows are drawn.
                for (int b = 0; b < 3; ++b) {
                    const QPoint origin = holder->mapTo(panel, list(b)->pos());
                    EXPECT_TRUE(drawnIn(img, at(QRect(origin.x() + 4, origin.y() - 18, 40, 14)))) << b;
                    EXPECT_TRUE(drawnIn(img, at(QRect(origin.x() + 2, origin.y() + 2, 200, 40)))) << b;
                }
            } else {
                const QPoint origin = browser->mapTo(panel, browser->ListCat()->pos());
                EXPECT_TRUE(drawnIn(img, at(QRect(origin.x() + 2, origin.y() + 2, 200, 40))));
                const QFontMetrics status(browser->Stat()->font());
                EXPECT_LE(status.horizontalAdvance(browser->Stat()->text()), browser->Stat()->width());
            }
        }
    }
    for (CwkBut *b : {panel->BUT_CT(), panel->BUT_UB(), panel->BUT_LB(), panel->BUT_PH(), panel->BUT_SEARCH(),
                      browser->ButB(0), browser->ButUNIS()}) {
        // Captions are measured in the application font at the button's own pixel size, which may
        // differ from button to button.
        QFont font = QGuiApplication::font();
        font.setPixelSize(int(b->FontSize));
        EXPECT_LE(QFontMetrics(font).horizontalAdvance(b->Caption), b->width()) << b->Caption.toStdString();
    }
    for (qint64 c = 0; c < CatBankCont::Categories; ++c) {
        QFont font = QGuiApplication::font();
        font.setPixelSize(int(browser->ButC(c)->FontSize));
        EXPECT_LE(QFontMetrics(font).horizontalAdvance(browser->ButC(c)->Caption), browser->ButC(c)->width())
            << browser->ButC(c)->Caption.toStdString();
    }
}

} // namespace
