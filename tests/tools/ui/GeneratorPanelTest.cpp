/*
 * Drives the single SndMutCont panel through its own controls and checks the result in three
 * places: its lists, ProgramSession and the MIDI messages caught by the loopback. A row chosen in
 * PrGM and one in PrGD are the parents, a ButGen button breeds them into MW_Kid, which List_Kids
 * shows, and the arrow or a drop copies offspring into TopKids, which List_Top shows.
 * ProgramSession::current() is the state shared by panel and tests, so expected bytes are read
 * from it. The panel must be opened and both parents chosen before breeding, which bothParents
 * does.
 */
#include "ToolsUiFixture.h"

#include "base/Dialogs.h"
#include "lists/drag_Class_Prg.h"
#include "lists/ui/CwkGridCont.h"
#include "lists/ui/List_Box_Class.h"
#include "model/Declarations.h"
#include "model/ProgramSession.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "tools/GeneratParClass.h"
#include "tools/ui/GenFilters_cont.h"
#include "tools/ui/SndMutCont.h"
#include "tools/ui/ToolWindowsHooks.h"
#include "widgets/ui/ArrowButton.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/LedCheck.h"

#include "common/TestOutput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace
{

// Whether a region of a picture shows more than one colour.
bool drawnIn(const QImage &picture, const QRect &region)
{
    // RGB32 drops the alpha, so two pixels differ here by colour alone. QImage::copy fills
    // whatever lies outside the picture with zero pixels, so a region hanging over the edge could
    // pass for a drawn one.
    const QImage part = picture.copy(region).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            if (part.pixel(x, y) != part.pixel(0, 0))
                return true;
    // An empty region enters neither loop and counts as not drawn.
    return false;
}

} // namespace

// The generator panel over the loopback MIDI layer and the started model.
class GeneratorPanel : public EditorMidiTest
{
  protected:
    // The base comes first because the panel is built on what it sets up. The message hook then
    // collects texts instead of opening a dialog, and the fixed seed makes the breeding repeatable
    // from run to run.
    void SetUp() override
    {
        EditorMidiTest::SetUp();
        Dialogs::hooks().message = [this](const QString &text) { messages << text; };
        panel = &SndMutCont::instance();
        panel->resize(SndMutCont::DesignWidth, SndMutCont::DesignHeight);
        panel->GFT->GEN_OBJ->setRandomSeed(7);
    }
    // Reverse order of SetUp: the panel goes while the session and the loopback it uses are still
    // there.
    void TearDown() override
    {
        SndMutCont::destroyInstance();
        EditorMidiTest::TearDown();
    }

    // A row chosen in a grid as a click chooses it.
    static void choose(CwkGridCont *grid, qint64 row)
    {
        // The grid gets its row before the signal goes out, so a slot that asks the grid during
        // ValueChanged finds the new choice and not the old one.
        grid->ListIndex(row);
        emit grid->ValueChanged(row);
    }
    // Opening shows bank 0 in both grids, so the rows are program numbers there: the first parent
    // is programAt(0, 2), the second programAt(0, 5). Tests compare against these numbers, so
    // changing a row here means changing them too.
    void bothParents()
    {
        panel->OpenMe();
        choose(panel->PrGM, 2);
        choose(panel->PrGD, 5);
    }

    // Borrowed from the singleton: valid from SetUp until TearDown destroys the instance, and not
    // to be deleted by a test.
    SndMutCont *panel = nullptr;
    QStringList messages;
};

// Buttons and captions exist as soon as the panel is built; the grids are checked after OpenMe,
// which is also what turns Loaded to true.
TEST_F(GeneratorPanel, OpensWithItsControlsAndBothGridsOnTheFirstBank)
{
    EXPECT_FALSE(panel->Loaded);
    EXPECT_TRUE(panel->AutoX->Value);
    EXPECT_TRUE(panel->AButton->isHidden());
    // The indexes have a gap: 6 has no button at all, while 7 has one with an empty caption.
    const struct {
        qint64 index;
        const char *caption;
    } sources[] = {{0, "VA-Z8"}, {1, "VE-8"}, {2, "RO-Za"}, {3, "DO-RE"},      {4, "VA-V"},
                   {5, "USER"},  {7, ""},     {8, "Arps"},  {9, "By Category"}};
    for (const auto &s : sources) {
        // An ASSERT, since the lines after it dereference the pointer.
        ASSERT_TRUE(panel->BUT_M(s.index)) << s.index;
        ASSERT_TRUE(panel->BUT_D(s.index)) << s.index;
        EXPECT_EQ(panel->BUT_M(s.index)->Caption, QString::fromLatin1(s.caption));
        EXPECT_EQ(panel->BUT_D(s.index)->Caption, QString::fromLatin1(s.caption));
        EXPECT_EQ(panel->BUT_M(s.index)->CommandFlag, 9999);
    }
    for (const qint64 missing : {6, 10, -1}) {
        EXPECT_EQ(panel->BUT_M(missing), nullptr);
        EXPECT_EQ(panel->BUT_D(missing), nullptr);
    }
    // Unlike 6, which yields null, 7 yields a real button that is kept disabled and hidden.
    EXPECT_FALSE(panel->BUT_M(7)->isEnabled());
    EXPECT_TRUE(panel->BUT_M(7)->isHidden());
    const char *methods[] = {"Mix", "Morph", "Mutate", "Random"};
    for (qint64 i = 0; i < 4; ++i)
        EXPECT_EQ(panel->ButGen(i)->Caption, QString::fromLatin1(methods[i]));

    panel->OpenMe();
    EXPECT_TRUE(panel->Loaded);
    // Row -1 means nothing is chosen, so a freshly opened panel has no parents yet.
    for (const CwkGridCont *grid : {panel->PrGM, panel->PrGD}) {
        EXPECT_EQ(grid->Rows, 128);
        EXPECT_EQ(grid->Row, -1);
        EXPECT_EQ(grid->BN.front(), 0);
    }
    // Places are counted from one in groups of eight: row 9 gives 9 / 8 = 1 and 9 % 8 = 1, hence G
    // 2 P 2, and bank 0 reads as 1. Column 1 holds the program's name.
    EXPECT_EQ(panel->PrGM->GetCaption(9, 0), QStringLiteral("1 VA-Z8: G 2 P 2"));
    EXPECT_EQ(panel->PrGM->GetCaption(9, 1), ProgramSession::current().programAt(0, 9)->Name());
}

// Breeding needs both parents; a grid given another source forgets its choice.
TEST_F(GeneratorPanel, BreedingAsksForBothParents)
{
    panel->OpenMe();
    const struct {
        const char *name;
        std::function<void()> prepare;
    } cases[] = {
        {"no parent", [] {}},
        {"only the first parent", [this] { choose(panel->PrGM, 3); }},
        {"the second parent's grid given another bank",
         [this] {
             // Both parents are chosen first, so it is the change of bank alone that leaves the
             // second one missing.
             choose(panel->PrGM, 3);
             choose(panel->PrGD, 3);
             emit panel->BUT_D(2)->Changed();
         }},
    };
    for (const auto &c : cases) {
        // Messages and both choices are reset, or a parent chosen in one case would still count in
        // the next.
        messages.clear();
        panel->PrGM->ListIndex(-1);
        panel->PrGD->ListIndex(-1);
        c.prepare();
        emit panel->ButGen(2)->Changed();
        // Comparing the whole list also catches a message shown twice.
        EXPECT_EQ(messages, QStringList{QStringLiteral("Please select Parent 1 and 2!")}) << c.name;
        EXPECT_EQ(panel->List_Kids->count(), 0) << c.name;
        EXPECT_TRUE(panel->AButton->isHidden()) << c.name;
    }
    // These two lines read what the last case left behind: the second grid filled from bank 2.
    // They depend on the order of the table.
    EXPECT_EQ(panel->PrGD->Rows, 128);
    EXPECT_EQ(panel->PrGD->BN.front(), 2);
}

TEST_F(GeneratorPanel, BreedingListsOneHundredOffspringFromTheChosenParents)
{
    bothParents();
    // Row 2 of the first grid, as bothParents chose it.
    const auto mom = ProgramSession::current().programAt(0, 2);
    emit panel->ButGen(3)->Changed();
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_EQ(panel->List_Kids->count(), 100);
    EXPECT_FALSE(panel->AButton->isHidden());
    for (int i = 0; i < 100; ++i) {
        const auto &kid = ProgramSession::current().MW_Kid[size_t(i)];
        // Stops at the first offspring that is absent or not OK, because the next check
        // dereferences it.
        ASSERT_TRUE(kid && kid->OK()) << i;
        // Bytes in no row keep the first parent's.
        EXPECT_EQ(kid->byteAt(0), mom->byteAt(0)) << i;
    }

    // The same program as both parents breeds too; a new generation replaces
    // the offspring, not the Top Offspring.
    ProgramSession::current().AddTopKid(*ProgramSession::current().MW_Kid[0]);
    // A copy of the bytes taken before the second breeding, to compare with what the kept program
    // holds afterwards.
    const QByteArray kept = ProgramSession::current().TopKids[0]->Data;
    // Row 2 is the first parent's row as well, so both parents are now one program.
    choose(panel->PrGD, 2);
    emit panel->ButGen(0)->Changed();
    // 100 and not 200: the second generation took the place of the first.
    EXPECT_EQ(panel->List_Kids->count(), 100);
    EXPECT_EQ(ProgramSession::current().TopKids[0]->Data, kept);
}

// Auto Audition sends the chosen parent, offspring or kept offspring to the
// instrument's edit buffer and shows it in the edit buffer; off, nothing goes.
TEST_F(GeneratorPanel, AutoAuditionSendsWhatIsChosenAndOnlyWhileItIsOn)
{
    bothParents();
    emit panel->ButGen(2)->Changed();
    // The kept copy comes from offspring 4 while the offspring case picks row 3, so the two cases
    // do not expect the same source.
    ProgramSession::current().AddTopKid(*ProgramSession::current().MW_Kid[4]);
    const struct {
        const char *name;
        std::function<void()> choose;
        // A function, so the bytes are looked up after the choice has been made and not while the
        // table is built.
        std::function<QByteArray()> expected;
    } cases[] = {
        {"a parent", [this] { GeneratorPanel::choose(panel->PrGD, 7); },
         [] { return ProgramSession::current().programAt(0, 7)->Data; }},
        {"an offspring", [this] { panel->List_Kids->selectRow(3); },
         [] { return ProgramSession::current().MW_Kid[3]->Data; }},
        {"a kept offspring", [this] { panel->List_Top->selectRow(0); },
         [] { return ProgramSession::current().TopKids[0]->Data; }},
    };
    // The round with Auto Audition off comes last, and the check of kdrow after the loops relies
    // on the row chosen in it.
    for (const bool on : {true, false}) {
        for (const auto &c : cases) {
            // Both lists lose their choice so that picking the same row in the second round is a
            // change again. This comes before the sent messages are cleared, so nothing it might
            // send is counted.
            panel->List_Kids->setListindex(-1);
            panel->List_Top->setListindex(-1);
            panel->AutoX->Value = on;
            loop->sent.clear();
            // Used by the round with Auto Audition off, where the edit buffer has to keep exactly
            // these bytes.
            const QByteArray before = ProgramSession::current().programEdit(0)->Data;
            c.choose();
            EXPECT_FALSE(ProgramSession::current().filling()) << c.name;
            if (on) {
                EXPECT_EQ(editBufferDumps(loop->sent), 1) << c.name;
                EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, c.expected()) << c.name;
            } else {
                EXPECT_EQ(editBufferDumps(loop->sent), 0) << c.name;
                EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, before) << c.name;
            }
        }
    }
    // Chosen with Auto Audition off, the offspring is still the arrow's.
    EXPECT_EQ(panel->kdrow, 3);
}

TEST_F(GeneratorPanel, TheArrowKeepsCopiesOfTheChosenOffspringAndClearEmptiesTheList)
{
    bothParents();
    emit panel->ButGen(1)->Changed();
    // No offspring chosen yet: the arrow keeps the first.
    panel->AButton_Action();
    // A second press without a new choice keeps offspring 0 once more; duplicates are allowed.
    panel->AButton_Action();
    panel->AutoX->Value = false;
    panel->List_Kids->selectRow(41);
    panel->AButton_Action();
    // Must hold before TopKids[2] is read below.
    ASSERT_EQ(ProgramSession::current().TopKidsCount, 3);
    EXPECT_EQ(panel->List_Top->count(), 3);
    EXPECT_EQ(ProgramSession::current().TopKids[0]->Data, ProgramSession::current().MW_Kid[0]->Data);
    // These compare the objects, not their bytes: equal sound, but separate programs, so a kept
    // one does not share its data with its twin or with the offspring it came from.
    EXPECT_NE(ProgramSession::current().TopKids[0], ProgramSession::current().TopKids[1]);
    EXPECT_EQ(ProgramSession::current().TopKids[2]->Data, ProgramSession::current().MW_Kid[41]->Data);
    EXPECT_NE(ProgramSession::current().TopKids[2], ProgramSession::current().MW_Kid[41]);

    emit panel->BUT_CT->Changed();
    EXPECT_EQ(ProgramSession::current().TopKidsCount, 0);
    EXPECT_EQ(panel->List_Top->count(), 0);
    // Clearing the kept programs leaves the offspring in place, so the arrow still has something
    // to keep and the list starts again at one.
    panel->AButton_Action();
    EXPECT_EQ(panel->List_Top->count(), 1);
}

// Drops on the Top Offspring list take programs from the other lists only.
TEST_F(GeneratorPanel, TheTopOffspringListTakesDropsFromOtherListsOnly)
{
    bothParents();
    emit panel->ButGen(0)->Changed();
    const struct {
        const char *name;
        bool fromTop;
        int added;
    } cases[] = {{"three offspring", false, 3}, {"its own rows", true, 0}};
    for (const auto &c : cases) {
        // Each case starts from an empty list. For the drag of its own rows three programs are put
        // in first, so that rows 0 to 2 exist.
        ProgramSession::current().ClearTopKids();
        if (c.fromTop)
            for (int i = 0; i < 3; ++i)
                ProgramSession::current().AddTopKid(*ProgramSession::current().MW_Kid[size_t(i)]);
        // The count before the drop is 0 or 3 depending on the case, which is why the difference
        // is compared and not the total.
        const qint64 before = ProgramSession::current().TopKidsCount;
        DragItem item;
        auto &drag = List_Module::DRAG_P();
        // The drag call fills the item that DropObject receives, so it has to succeed before the
        // drop means anything.
        ASSERT_TRUE(c.fromTop ? drag.drag_row_TOPKIDS({0, 1, 2}, item, 0)
                              : drag.drag_row_KIDS({4, 7, 9}, item, 4));
        panel->List_Top->DropObject(item);
        EXPECT_EQ(ProgramSession::current().TopKidsCount - before, c.added) << c.name;
        EXPECT_EQ(panel->List_Top->count(), ProgramSession::current().TopKidsCount) << c.name;
    }
    EXPECT_EQ(ProgramSession::current().TopKids[1]->Data, ProgramSession::current().MW_Kid[7]->Data);
}

// The lists are 469 lower than the panel and the filter panel 20 lower: 480 gives 11 and 460, 800
// gives 331 and 780. A height of 478 would give 9 and 458, but the sizes from the call before
// stay.
TEST_F(GeneratorPanel, TheListsAndTheFilterPanelFollowThePanelsHeight)
{
    panel->setBounds(0, 0, 1147, 480);
    EXPECT_EQ(panel->List_Kids->height(), 11);
    EXPECT_EQ(panel->List_Top->height(), 11);
    EXPECT_EQ(panel->GFT->height(), 460);
    panel->setBounds(0, 0, 1147, 478);
    EXPECT_EQ(panel->List_Kids->height(), 11);
    EXPECT_EQ(panel->GFT->height(), 460);
    panel->setBounds(0, 0, 1147, 800);
    EXPECT_EQ(panel->List_Kids->height(), 331);
    EXPECT_EQ(panel->GFT->height(), 780);
}

TEST_F(GeneratorPanel, KeysTypedOnThePanelGoToTheNotePlayerOnly)
{
    QStringList played;
    ToolWindows::hooks().playKey = [&played](const QString &key) { played << key; };
    // The hook is expected to receive the event's text, the small letter, and sendEvent returns
    // after delivery, so the list can be read at once.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(panel, &press);
    EXPECT_EQ(played, QStringList{QStringLiteral("a")});
    // Qt passes an ignored key event on to the parent widget; accepting it ends the key's way
    // here.
    EXPECT_TRUE(press.isAccepted());
}

// The two colour functions are static, so no panel or fixture is needed. In the light appearance
// column 0 of an unselected row has a colour of its own in each list and a selected row is black;
// in the dark one rows 2 and 3 look alike although 2 is selected.
TEST(GeneratorPanelPainters, ListColoursFollowTheAppearanceAndTheSelection)
{
    const struct {
        bool dark;
        qint64 row, selection, column;
        QRgb kid, top;
    } cases[] = {
        {false, 2, -1, 0, 0x8BBEF1, 0xFCD381}, {false, 2, -1, 1, 0xFFFFFF, 0xFFFFFF},
        {false, 2, 2, 0, 0x000000, 0x000000},  {false, 2, 2, 1, 0x000000, 0x000000},
        {true, 2, 2, 0, 0xB58B0F, 0xB58B0F},   {true, 3, 2, 0, 0xB58B0F, 0xB58B0F},
    };
    for (const auto &c : cases) {
        // The mask removes the alpha byte, which rgb() sets and the table leaves out.
        EXPECT_EQ(SndMutCont::Kid_CellText(c.row, c.selection, c.column, c.dark).rgb() & 0xFFFFFF, c.kid);
        EXPECT_EQ(SndMutCont::Top_CellText(c.row, c.selection, c.column, c.dark).rgb() & 0xFFFFFF, c.top);
    }
}

// The panel as the editor shows it, with offspring bred and two kept.
TEST_F(GeneratorPanel, RendersItsListsGridsAndFilterPanel)
{
    bothParents();
    emit panel->ButGen(0)->Changed();
    // Keeps the first offspring, as none is chosen yet; the second press keeps row 1, which makes
    // the two kept rows.
    panel->AButton_Action();
    panel->List_Kids->selectRow(1);
    panel->AButton_Action();
    panel->show();
    QApplication::processEvents();
    for (const qreal ratio : {1.0, 2.0}) {
        QImage img(int(panel->width() * ratio), int(panel->height() * ratio),
                   QImage::Format_ARGB32_Premultiplied);
        // With the ratio set, the painter works in the panel's own coordinates while the image has
        // more pixels.
        img.setDevicePixelRatio(ratio);
        img.fill(Qt::black);
        QPainter p(&img);
        panel->render(&p);
        // Painting has to be ended before the image is saved and read.
        p.end();
        img.save(testOutputPath(QStringLiteral("generator-panel-%1x.png").arg(int(ratio))));
        // drawnIn counts image pixels, so panel coordinates are scaled first: at ratio 2 a region
        // of 200 by 18 becomes 400 by 36.
        const auto area = [ratio](QRect r) { return QRect(r.topLeft() * ratio, r.size() * ratio); };
        // Each offspring row and kept row shows its number and name.
        for (const int row : {0, 5})
            EXPECT_TRUE(drawnIn(
                img, area(QRect(panel->List_Kids->x() + 2, panel->List_Kids->y() + 2 + row * 20, 200, 18))))
                << row;
        // 22 is the 2 pixel margin plus one row of 20, so this is the second kept row.
        EXPECT_TRUE(drawnIn(img, area(QRect(panel->List_Top->x() + 2, panel->List_Top->y() + 22, 200, 18))));
        // The grids' rows, the labels above them and the exclusion list.
        EXPECT_TRUE(drawnIn(img, area(QRect(panel->PrGM->x(), panel->PrGM->y(), 400, 18))));
        EXPECT_TRUE(drawnIn(img, area(QRect(panel->PrGM->x(), panel->PrGM->y() - 40, 60, 16))));
        // A widget's geometry is relative to its parent, so the filter panel's position is added
        // to get panel coordinates.
        const QRect grid = panel->GFT->PPGrid->geometry().translated(panel->GFT->pos());
        EXPECT_TRUE(drawnIn(img, area(QRect(grid.x() + 50, grid.y() + 2, 140, 16))));
    }
    panel->hide();
}
