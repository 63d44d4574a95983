// The drawn program grid on its own: its drawing at both ratios, the scroll
// arithmetic of the two panel sizes, selection by mouse and keys, the row
// drag through the program drag controller and its drop on a bank grid, the
// category menu and offspring lists, and the repaint of one cell.
#include "../common/TestOutput.h"
#include "app/CoreWiring.h"
#include "base/Dialogs.h"
#include "common/BankEdits.h"
#include "library/Libraries.h"
#include "lists/drag_Class_Prg.h"
#include "lists/ui/CwkGridCont.h"
#include "model/ModelEvents.h"
#include "model/ModelHooks.h"
#include "model/ModelState.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "sysex/SysexHooks.h"
#include "sysex/ZZZZZ.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Counts the grid's repaints and where they were asked for.
class CountingGrid : public CwkGridCont
{
  public:
    // The bounding rectangle of each paint event, in grid pixels and in order of arrival. A test
    // clears it after the first showing, so that only later repaints are counted.
    QList<QRect> painted;

  protected:
    void paintEvent(QPaintEvent *event) override
    {
        painted << event->rect();
        CwkGridCont::paintEvent(event);
    }
};

// Base of the grid tests: it starts the model and names the slots of bank 3 Grid Three 0 to Grid
// Three 127, so a caption tells which slot it came from.
struct ProgramGridTest : ::testing::Test {
    Libraries libraries;
    QStringList asked;
    void SetUp() override
    {
        CoreWiring::joinFloors(libraries);
        ModelState::startUp();
        for (int s = 0; s < 128; ++s)
            BankEdits::changeProgram(
                3, size_t(s), [&](VAV_Program &r) { r.SetNameA(QStringLiteral("Grid Three %1").arg(s)); });
    }
    // The host's answer: the slot number and the program's name.
    static void host(CwkGridCont &grid)
    {
        // Row indexes BN and PR, which hold the bank and slot of each row. The name is read from
        // the session at every call, so a renamed program shows without filling the grid again.
        // The callback keeps a reference to the grid and must not be called after the grid is
        // gone.
        grid.GetCaption = [&grid](qint64 row, qint64 column) {
            const size_t r = size_t(row);
            if (column == 0)
                return QString::number(grid.PR[r] + 1);
            if (column == 1)
                return ProgramSession::current().programAt(grid.BN[r], grid.PR[r])->trimName();
            return QStringLiteral("c%1").arg(column);
        };
    }
};

// Sends a press alone, with no release after it, straight to the widget; the point is in the
// widget's own pixels.
void press(QWidget &w, const QPoint &at, Qt::KeyboardModifiers mods = Qt::NoModifier,
           Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(at), w.mapToGlobal(QPointF(at)), button, button, mods);
    QApplication::sendEvent(&w, &e);
}

void key(QWidget &w, int k)
{
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// The magenta background marks whatever the widget does not paint; the first test below looks for
// it.
QImage renderAt(QWidget &w, int ratio)
{
    QImage shot(w.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(ratio);
    shot.fill(Qt::magenta);
    w.render(&shot);
    return shot;
}

// The bounding box, in widget pixels, of the pixels in rect that are
// clearly brighter than the row behind the text.
QRect inkIn(const QImage &shot, const QRect &rect, int ratio)
{
    // Searches in picture pixels and answers in widget pixels: at ratio 2, picture columns 120 and
    // 121 both count as column 60. The loops stop at the picture's edge, and without any pixel
    // brighter than 170 the result is an empty rectangle.
    const QRect r(rect.topLeft() * ratio, rect.size() * ratio);
    QRect ink;
    for (int y = r.top(); y <= r.bottom() && y < shot.height(); ++y)
        for (int x = r.left(); x <= r.right() && x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) > 170)
                ink |= QRect(x / ratio, y / ratio, 1, 1);
    return ink;
}

} // namespace

TEST_F(ProgramGridTest, EachCellsTextIsDrawnInsideItsCellAtBothRatios)
{
    struct Case {
        const char *name;
        int style; // 0, 1, or -1 for the generator layout
        QSize size;
        QRect cell; // the name's cell of row 1, in widget pixels
    };
    // The cells belong to row 1, so they start one row height down: 22 pixels in style 1 and in
    // the generator layout, 46 in style 0, where the name stands another 14 pixels lower on a line
    // of its own.
    const Case cases[] = {
        {"style0", 0, {260, 222}, {0, 46 + 14, 240, 14}},
        {"style1", 1, {260, 222}, {60, 22, 180, 21}},
        {"generator", -1, {486, 154}, {126, 22, 340, 21}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CwkGridCont grid;
        grid.Style = c.style < 0 ? 1 : c.style;
        if (c.style < 0)
            grid.OpenMe = [&grid] {
                // The generator layout is set from inside OpenMe, the callback in which a host
                // chooses its layout; the other two cases set only Style.
                grid.Set_StyleGen();
                return true;
            };
        host(grid);
        grid.resize(c.size);
        grid.show();
        grid.Populate_Bank(3);
        // Row 2 is selected, so row 1, the one measured, is drawn in its unselected look.
        grid.ListIndex(2);
        QApplication::processEvents();
        for (int ratio : {1, 2}) {
            const QImage shot = renderAt(grid, ratio);
            ASSERT_TRUE(shot.save(testOutputPath(QStringLiteral("grid-%1-%2x.png").arg(c.name).arg(ratio))));
            const QRect row(0, int(grid.Row_Height), c.size.width() - 20, int(grid.Row_Height));
            // The row is taken without the 20 pixels of the scroll strip, and the search leaves
            // out its outermost columns and its last line.
            const QRect ink = inkIn(shot, row.adjusted(1, 0, -1, -1), ratio);
            EXPECT_FALSE(ink.isEmpty());
            EXPECT_TRUE(c.cell.contains(inkIn(shot, c.cell, ratio))) << ratio;
            EXPECT_GT(inkIn(shot, c.cell, ratio).width(), 40) << "the name is drawn, ratio " << ratio;
            // Nothing is left unpainted.
            for (int x = 0; x < c.size.width(); x += 9)
                for (int y = 0; y < c.size.height(); y += 9)
                    ASSERT_NE(shot.pixel(QPoint(x, y) * ratio), QColor(Qt::magenta).rgba()) << x << "," << y;
        }
    }
}

TEST_F(ProgramGridTest, ScrollArithmeticOfThePanelGrids)
{
    struct Case {
        int height, visible, max, thumbTravel;
    };
    // With rows of 22 pixels, a height of 154 shows 7 rows and 222 shows 10. Max is 128 - visible
    // + 1, so 122 and 119, one step beyond the point where the last row just fits. The thumb's
    // travel is the height less 74: 80 and 148.
    for (const Case &c : {Case{154, 7, 122, 80}, Case{222, 10, 119, 148}}) {
        SCOPED_TRACE(c.height);
        CwkGridCont grid;
        grid.Set_StyleGen();
        grid.resize(260, c.height);
        grid.Populate_Bank(0);
        // SetMax comes after the resize and the filling because its result depends on both the
        // height and the number of rows.
        grid.SetMax();
        EXPECT_TRUE(grid.scrollVisible);
        EXPECT_EQ(grid.Max, c.max);
        EXPECT_EQ(grid.CalculateTop(), 0);
        // A position far beyond the end is cut to Max, and TopIndex follows Value.
        grid.SetPosition(10000);
        EXPECT_EQ(grid.Value, c.max);
        EXPECT_EQ(grid.TopIndex, c.max);
        EXPECT_EQ(grid.CalculateTop(), c.thumbTravel);
        // The up button steps by LargeChange and never past 0.
        press(grid, {250, 5});
        EXPECT_EQ(grid.Value, c.max - 10);
        // Twenty steps of 10 would go back 200 rows, more than either Max, so the value has to
        // stop at 0.
        for (int i = 0; i < 20; ++i)
            press(grid, {250, 5});
        EXPECT_EQ(grid.Value, 0);
        // setTopIndex has the same upper limit as the scroll bar: 500 becomes 122 or 119.
        grid.setTopIndex(500);
        EXPECT_EQ(grid.TopIndex, 128 - c.visible + 1);
    }
}

TEST_F(ProgramGridTest, AShortListHasNoScrollBarAndAPressBelowSelectsTheLastRow)
{
    CwkGridCont grid;
    grid.Set_Style(1);
    grid.resize(260, 222);
    grid.Populate_Bank(0);
    // Rows is cut from 128 to 4 by hand, and SetMax then works out anew that a bar is not needed:
    // 4 rows of 22 pixels take 88 of the 222.
    grid.Rows = 4;
    grid.SetMax();
    EXPECT_FALSE(grid.scrollVisible);
    QSignalSpy changed(&grid, &CwkGridCont::ValueChanged);
    // x 250 is where the scroll bar would be. Without a bar the press there neither scrolls nor
    // selects.
    press(grid, {250, 200});
    // One wheel notch downwards; with all rows in view the top must stay at 0.
    QWheelEvent wheel(QPointF(50, 50), grid.mapToGlobal(QPointF(50, 50)), {}, {0, -120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&grid, &wheel);
    EXPECT_EQ(grid.TopIndex, 0);
    EXPECT_EQ(changed.count(), 0);
    // y 200 would be row 9 at 22 pixels a row; with 4 rows the press goes to the last one, row 3.
    press(grid, {50, 200});
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toLongLong(), 3);
    EXPECT_EQ(grid.Row, 3);
}

TEST_F(ProgramGridTest, MouseAndKeysSelectRows)
{
    CwkGridCont grid;
    grid.Set_Style(1);
    grid.resize(260, 154);
    grid.Populate_Bank(3);
    QSignalSpy changed(&grid, &CwkGridCont::ValueChanged);
    // With nothing selected Row is -1, so the first Down lands on row 0 and is reported.
    key(grid, Qt::Key_Down);
    EXPECT_EQ(grid.Row, 0);
    key(grid, Qt::Key_Up);
    EXPECT_EQ(grid.Row, 0);
    EXPECT_EQ(changed.count(), 1) << "up on row 0 raises nothing";
    // y 49 lies 5 pixels into row 2. The two presses bring the count from 1 to 3.
    press(grid, {80, 22 * 2 + 5});
    press(grid, {80, 22 * 2 + 5});
    EXPECT_EQ(grid.Row, 2);
    EXPECT_EQ(changed.count(), 3) << "pressing the selected row reports it again";
    // ListIndex limits its argument to the rows there are, 500 to 127, and raises no signal; any
    // negative value tried ends as -1, no selection.
    grid.ListIndex(500);
    EXPECT_EQ(grid.Row, 127);
    key(grid, Qt::Key_Down);
    EXPECT_EQ(changed.count(), 3) << "down on the last row raises nothing";
    grid.ListIndex(-5);
    EXPECT_EQ(grid.Row, -1);
    // Filling again goes back to the top with nothing selected, and is as silent as ListIndex: the
    // count is still 3.
    grid.Populate_Bank(3);
    EXPECT_EQ(grid.Row, -1);
    EXPECT_EQ(grid.TopIndex, 0);
    EXPECT_EQ(grid.Value, 0);
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(ProgramGridTest, APressWithAModifierArmsTheRowDragOfTheSelectedProgram)
{
    CwkGridCont grid;
    grid.Set_Style(0);
    grid.resize(260, 222);
    grid.Populate_Bank(3);
    // Rows are 46 pixels high in style 0, so y 51 is in row 1.
    press(grid, {30, 46 * 1 + 5});
    EXPECT_FALSE(grid.drag_OBJ) << "a plain press selects only";
    press(grid, {30, 46 * 1 + 5}, Qt::AltModifier);
    EXPECT_TRUE(grid.drag_OBJ);
    EXPECT_EQ(grid.Row, 1);
    DragItem item;
    // The item carries only a tag as its text; the program itself and its origin, bank 3 slot 1,
    // wait in the shared controller until the drop.
    ASSERT_TRUE(grid.Bank_Drag_start(item));
    EXPECT_EQ(item.text, drag_Class_Prg::TagBrowser);
    drag_Class_Prg &drag = List_Module::DRAG_P();
    ASSERT_EQ(drag.DRAG_COUNT, 1);
    EXPECT_EQ(drag.DRAG[0]->trimName(), QStringLiteral("Grid Three 1"));
    EXPECT_EQ(drag.exBn_A, 3);
    EXPECT_EQ(drag.exPr_A, 1);
    // The controller is shared by all grids and lists, so the drag is ended here before the next
    // attempt.
    List_Module::dragEnded();
    // Nothing selected: nothing to drag.
    grid.ListIndex(-1);
    EXPECT_FALSE(grid.Bank_Drag_start(item));
    // A contextual click on a bank grid asks for the menu and keeps the row.
    QSignalSpy menu(&grid, &CwkGridCont::Pop_Menu);
    press(grid, {30, 5}, Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(menu.count(), 1);
    EXPECT_EQ(grid.Row, -1);
}

TEST_F(ProgramGridTest, AChangedProgramRepaintsOnlyItsCell)
{
    // Held by pointer so that the grid can be destroyed in the middle of the test, while the model
    // goes on sending events.
    auto grid = std::make_unique<CountingGrid>();
    grid->Set_Style(1);
    host(*grid);
    grid->resize(260, 154);
    grid->Populate_Bank(3);
    listenProgramGrid(*grid);
    grid->show();
    QApplication::processEvents();
    // Forgets the paintings caused by showing the grid; what follows is due to the three events
    // alone.
    grid->painted.clear();
    // Of the three events only this one concerns a visible row. The next names another bank, and
    // the last names slot 100, far beneath the 7 rows in view.
    emit ModelEvents::instance().programBankChanged(3, 2);
    emit ModelEvents::instance().programBankChanged(4, 2);
    emit ModelEvents::instance().programBankChanged(3, 100);
    QApplication::processEvents();
    ASSERT_FALSE(grid->painted.isEmpty());
    QRect all;
    for (const QRect &r : grid->painted)
        all |= r;
    // Row 2 covers y 44 to 65, and 240 is the width without the scroll strip. The union of all
    // repaints must fit into it, so neither a neighbour nor the bar was repainted.
    EXPECT_TRUE(QRect(0, 44, 240, 22).contains(all))
        << all.x() << "," << all.y() << " " << all.width() << "x" << all.height();
    // Gone, the grid is no longer asked.
    grid.reset();
    emit ModelEvents::instance().programBankChanged(3, 2);
    QApplication::processEvents();
}

// Rows are kept as pictures between repaints: a row must still show every
// change of its caption, selection and layout, and its neighbours nothing.
TEST_F(ProgramGridTest, ARepaintedRowShowsEveryChangeOfWhatItShows)
{
    CwkGridCont grid;
    grid.Set_Style(1);
    host(grid);
    grid.resize(260, 154);
    grid.show();
    grid.Populate_Bank(3);
    QApplication::processEvents();
    // Draws the whole grid anew and cuts out one row without the scroll strip, so that each
    // comparison goes through the grid's own painting.
    const auto rowPixels = [&grid](int ratio, int row) {
        const QImage shot = renderAt(grid, ratio);
        return shot.copy(QRect(QPoint(0, row * 22) * ratio, QSize(240, 22) * ratio));
    };
    struct Case {
        const char *name;
        std::function<void()> change;
        bool neighbourChanges;
    };
    // Every change runs twice, once for each ratio, and must show a difference both times. So the
    // name gains another mark, the selection flips between row 2 and none, the colour's green bits
    // are inverted and the column moves 3 pixels further. Colour and layout belong to the whole
    // grid, which is why row 3 changes with them.
    const Case cases[] = {
        {"renamed",
         [] {
             BankEdits::changeProgram(3, 2,
                                      [](VAV_Program &p) { p.SetNameA(p.trimName() + QLatin1Char('!')); });
         },
         false},
        {"selected", [&grid] { grid.ListIndex(grid.Row == 2 ? -1 : 2); }, false},
        {"colour",
         [&grid] {
             for (QColor *c : {&grid.Color_Fore[1], &grid.Color_ForeSel[1]})
                 *c = QColor::fromRgb(c->rgb() ^ 0x00FF00);
         },
         true},
        {"layout", [&grid] { grid.TextLefts[1] += 3; }, true},
    };
    for (int ratio : {1, 2})
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(ratio) + "x");
            const QImage before = rowPixels(ratio, 2);
            const QImage neighbour = rowPixels(ratio, 3);
            c.change();
            EXPECT_NE(rowPixels(ratio, 2), before);
            EXPECT_EQ(rowPixels(ratio, 3) != neighbour, c.neighbourChanges);
        }
}

TEST_F(ProgramGridTest, TheBuildersListMatchingUserProgramsBankFirst)
{
    // Category 9 is emptied first, in banks beyond the user banks too, so that the four programs
    // set below are its only members.
    for (int b = 0; b < 12; ++b)
        for (int s = 0; s < 128; ++s)
            BankEdits::changeProgram(size_t(b), size_t(s), [&](VAV_Program &r) { r.SetCat(0); });
    // Written out of order on purpose of the check: the rows must come out as bank 0 slot 120,
    // bank 2 slot 1, bank 2 slot 5.
    BankEdits::changeProgram(2, 5, [&](VAV_Program &r) { r.SetCat(9); });
    BankEdits::changeProgram(0, 120, [&](VAV_Program &r) { r.SetCat(9); });
    BankEdits::changeProgram(2, 1, [&](VAV_Program &r) { r.SetCat(9); });
    BankEdits::changeProgram(6, 0, [&](VAV_Program &r) { r.SetCat(9); }); // not a user bank
    CwkGridCont grid;
    grid.Set_Style(1);
    grid.resize(260, 154);
    grid.ListIndex(4);
    QSignalSpy changed(&grid, &CwkGridCont::ValueChanged);
    grid.Populate_Cat(9);
    EXPECT_EQ(grid.Rows, 3);
    EXPECT_EQ(grid.BN, (std::vector<qint64>{0, 2, 2}));
    EXPECT_EQ(grid.PR, (std::vector<qint64>{120, 1, 5}));
    EXPECT_EQ(grid.Row, -1);
    grid.SetMax();
    EXPECT_FALSE(grid.scrollVisible);
    // No program was given category 25, so the grid ends up with no rows at all.
    grid.Populate_Cat(25);
    EXPECT_EQ(grid.Rows, 0);
    press(grid, {50, 50});
    EXPECT_EQ(changed.count(), 0) << "an empty grid ignores presses";
    // Every user program of one category: more rows than a bank holds.
    grid.Populate_Cat(0);
    // The six user banks hold 768 programs, and three of them were moved to category 9, which
    // leaves 765.
    EXPECT_EQ(grid.Rows, 6 * 128 - 3);
    grid.ListIndex(700);
    DragItem item;
    ASSERT_TRUE(grid.Bank_Drag_start(item));
    // Row 700 is no slot number. 637 rows come from banks 0 to 4, so it stands for slot 63 of bank
    // 5, and the drag must take its origin from BN and PR.
    EXPECT_EQ(List_Module::DRAG_P().exBn_A, grid.BN[700]);
    List_Module::dragEnded();
}

namespace
{

// Two bank grids side by side, bank 3 and bank 2, as the drop side sees
// Qt's drag events.
struct GridDropTest : ProgramGridTest {
    CwkGridCont three, two;
    // Sysex messages sent since the last prepare, in order; the tests read from it how many slots
    // were written and which came first.
    QList<QByteArray> sent;
    // Texts of the message dialogs. Where it is checked it must be empty: neither a refused nor a
    // failed drop may bring up a message.
    QStringList told;
    void SetUp() override
    {
        // The model has to be started before prepare can rename programs and fill the grids.
        ProgramGridTest::SetUp();
        SysexHooks::hooks().sendSysex = [this](const QByteArray &m) { sent << m; };
        Dialogs::hooks().message = [this](const QString &t) { told << t; };
        prepare();
    }
    // Fresh names in both banks, both grids at the top of their bank.
    void prepare()
    {
        // The list is emptied before the names are written, so the counts the tests expect also
        // rely on renaming sending nothing.
        sent.clear();
        told.clear();
        // A case whose drop was refused can leave its program in the shared controller; without
        // this it would be carried into the next case.
        List_Module::dragEnded();
        for (int s = 0; s < 128; ++s) {
            BankEdits::changeProgram(
                3, size_t(s), [&](VAV_Program &r) { r.SetNameA(QStringLiteral("Grid Three %1").arg(s)); });
            BankEdits::changeProgram(
                2, size_t(s), [&](VAV_Program &r) { r.SetNameA(QStringLiteral("Grid Two %1").arg(s)); });
        }
        for (auto *grid : {&three, &two}) {
            grid->Style = 0;
            host(*grid);
            grid->resize(260, 222);
            grid->show();
        }
        // Filling clears the selection and scrolls to the top, so row and slot number agree in
        // both grids afterwards.
        three.Populate_Bank(3);
        two.Populate_Bank(2);
        QApplication::processEvents();
    }
    void TearDown() override { CoreWiring::joinFloors(libraries); }
    // Holds for 46-pixel rows with the grid scrolled to the top: row 4 gives y 204, still inside
    // the 222 pixels of height.
    static QPoint rowPoint(qint64 row) { return QPoint(60, int(row * 46 + 20)); }
    // Enters the grid and passes over a point; true when the grid took it.
    static bool moveOver(QWidget &w, const QPoint &at, QMimeData &data)
    {
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &move);
        // Both events count: a grid that accepted the enter but refused the move would not have
        // taken the drag.
        return enter.isAccepted() && move.isAccepted();
    }
    static bool dropOn(QWidget &w, const QPoint &at, QMimeData &data)
    {
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &drop);
        return drop.isAccepted();
    }
    static std::string name(int bank, int slot)
    {
        return ProgramSession::current().programAt(bank, slot)->trimName().toStdString();
    }
};

} // namespace

TEST_F(GridDropTest, ARowDroppedOnARowExchangesTheTwoProgramsAndNothingElse)
{
    enum class Over { Three, Two, Generator };
    struct Case {
        const char *name;
        QString text;      // the drag item's text; empty for the grid's own drag
        bool ended;        // the drag ended elsewhere before this drop
        Over target;       // where it is let go
        QPoint passed;     // a point passed over before the drop
        QPoint dropped;    // the drop point
        bool taken;        // the grid takes the drag
        const char *slot1; // bank 3 slot 1 afterwards
        // The second slot to look at: the partner of the exchange where there is one, otherwise a
        // slot that must have kept its name.
        int otherBank, otherSlot;
        const char *other; // that slot afterwards
        int sent;
    };
    // In the first case the pointer passes row 3 but lets go on row 4, so slots 1 and 4 swap names
    // and two messages go out. Whether a grid takes a drag rests on the item's text, not on the
    // controller: the drag that has already ended is still taken but writes nothing, while library
    // and foreign text are refused with a loaded controller. The generator grid refuses even a
    // drag that a bank grid takes.
    const Case cases[] = {
        {"within the grid, last passed elsewhere",
         {},
         false,
         Over::Three,
         rowPoint(3),
         rowPoint(4),
         true,
         "Grid Three 4",
         3,
         4,
         "Grid Three 1",
         2},
        {"onto a row of another bank's grid",
         {},
         false,
         Over::Two,
         rowPoint(0),
         rowPoint(2),
         true,
         "Grid Two 2",
         2,
         2,
         "Grid Three 1",
         2},
        {"back onto its own row",
         {},
         false,
         Over::Three,
         rowPoint(3),
         rowPoint(1),
         true,
         "Grid Three 1",
         3,
         3,
         "Grid Three 3",
         0},
        {"onto the scroll strip",
         {},
         false,
         Over::Two,
         rowPoint(2),
         QPoint(250, 40),
         true,
         "Grid Three 1",
         2,
         2,
         "Grid Two 2",
         0},
        {"after the drag ended elsewhere",
         {},
         true,
         Over::Two,
         rowPoint(2),
         rowPoint(2),
         true,
         "Grid Three 1",
         2,
         2,
         "Grid Two 2",
         0},
        {"a library drag", drag_Class_Prg::TagLib, false, Over::Two, rowPoint(2), rowPoint(2), false,
         "Grid Three 1", 2, 2, "Grid Two 2", 0},
        {"foreign text", QStringLiteral("hello"), false, Over::Two, rowPoint(2), rowPoint(2), false,
         "Grid Three 1", 2, 2, "Grid Two 2", 0},
        {"onto a generator grid",
         {},
         false,
         Over::Generator,
         rowPoint(2),
         QPoint(60, 50),
         false,
         "Grid Three 1",
         2,
         2,
         "Grid Two 2",
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An exchange in one case changes the names the next one relies on, so each case starts
        // from fresh banks.
        prepare();
        CwkGridCont generator;
        generator.OpenMe = [&generator] {
            generator.Set_StyleGen();
            return true;
        };
        generator.resize(260, 222);
        generator.show();
        generator.Populate_Bank(2);
        three.ListIndex(1);
        DragItem item;
        // The drag is started in every case, even where other text replaces the item's own below;
        // a refusal then cannot be due to an empty controller.
        ASSERT_TRUE(three.Bank_Drag_start(item));
        if (c.ended)
            List_Module::dragEnded();
        QMimeData data;
        data.setText(c.text.isEmpty() ? item.text : c.text);
        // The casts give all three branches the same type, which the conditional needs to bind a
        // reference to the grid itself.
        QWidget &target = c.target == Over::Three ? static_cast<QWidget &>(three)
                          : c.target == Over::Two ? static_cast<QWidget &>(two)
                                                  : static_cast<QWidget &>(generator);
        EXPECT_EQ(moveOver(target, c.passed, data), c.taken);
        EXPECT_EQ(dropOn(target, c.dropped, data), c.taken);
        EXPECT_EQ(name(3, 1), std::string(c.slot1));
        EXPECT_EQ(name(c.otherBank, c.otherSlot), std::string(c.other));
        EXPECT_EQ(sent.size(), c.sent);
        EXPECT_TRUE(told.isEmpty());
        // Only taken drops are checked: a refused one never reaches the step that empties the
        // controller.
        if (c.taken)
            EXPECT_EQ(List_Module::DRAG_P().DRAG_COUNT, 0) << "a drop empties the controller";
    }
}

TEST_F(GridDropTest, TheExchangeWritesTheTargetFirst)
{
    VAV_Program a, b;
    // Copies made before the drop, because afterwards both slots hold the other's program.
    a.CopyFrom(*ProgramSession::current().programAt(3, 1));
    b.CopyFrom(*ProgramSession::current().programAt(2, 2));
    three.ListIndex(1);
    DragItem item;
    ASSERT_TRUE(three.Bank_Drag_start(item));
    QMimeData data;
    data.setText(item.text);
    moveOver(two, rowPoint(2), data);
    dropOn(two, rowPoint(2), data);
    // Order matters in this comparison: first the dragged program for bank 2 slot 2, where it was
    // dropped, then the displaced one for bank 3 slot 1.
    EXPECT_EQ(sent,
              (QList<QByteArray>{ZZZZZ::Format_VAV_Program(a, 2, 2), ZZZZZ::Format_VAV_Program(b, 3, 1)}));
    // Each grid shows its bank's new program.
    EXPECT_EQ(two.GetCaption(2, 1), QStringLiteral("Grid Three 1"));
    EXPECT_EQ(three.GetCaption(1, 1), QStringLiteral("Grid Two 2"));
}

TEST_F(GridDropTest, ADropBelowTheLastRowOfAShortListExchangesNothing)
{
    for (int s = 0; s < 3; ++s)
        BankEdits::changeProgram(2, size_t(s), [&](VAV_Program &r) { r.SetCat(17); });
    // All other programs of banks 0 to 5 leave category 17, so the filter finds exactly the three
    // slots set above.
    for (int b = 0; b <= 5; ++b)
        for (int s = 0; s < 128; ++s)
            if (b != 2 || s >= 3)
                BankEdits::changeProgram(size_t(b), size_t(s), [&](VAV_Program &r) { r.SetCat(0); });
    two.Populate_Cat(17);
    ASSERT_EQ(two.Rows, 3);
    three.ListIndex(1);
    DragItem item;
    ASSERT_TRUE(three.Bank_Drag_start(item));
    QMimeData data;
    data.setText(item.text);
    // Passing over row 2 stores slot 2 as the target, which the next line confirms. The drop has
    // to discard it again.
    moveOver(two, rowPoint(2), data);
    EXPECT_EQ(List_Module::DRAG_P().exPr_B, 2);
    // Three rows of 46 pixels end at 138, so y 200 is inside the grid but on no row.
    dropOn(two, QPoint(60, 200), data);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(name(2, 2), "Grid Two 2");
    EXPECT_EQ(name(3, 1), "Grid Three 1");
}

TEST_F(GridDropTest, TheCategoryMenuListsTheChosenCategory)
{
    // Only the odd slots of bank 4 get category 6: 64 programs, the first in slot 1 and the last
    // in slot 127.
    for (int b = 0; b <= 5; ++b)
        for (int s = 0; s < 128; ++s)
            BankEdits::changeProgram(size_t(b), size_t(s),
                                     [&](VAV_Program &r) { r.SetCat(b == 4 && s % 2 ? 6 : 0); });
    QVector<ModelHooks::MenuItem> shown;
    std::optional<int> answer = 6;
    // Stands in for the popup menu: it keeps the items offered and returns answer. Because answer
    // is captured by reference, setting it to nullopt later turns the next call into a dismissed
    // menu.
    ModelHooks::hooks().popup = [&](const QVector<ModelHooks::MenuItem> &items, auto, auto) {
        shown = items;
        return answer;
    };
    two.ListIndex(5);
    two.Populate_Cat_Menu();
    ASSERT_EQ(shown.size(), 26);
    // A tag equals its category number, 0 to 25, and is what the popup returns, so the answer 6
    // picks category 6.
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(shown[i].tag, i);
        EXPECT_EQ(shown[i].text, ModelHooks::categoryLabel(i));
    }
    EXPECT_FALSE(shown[6].text.isEmpty());
    EXPECT_EQ(two.Rows, 64);
    EXPECT_EQ(two.BN.front(), 4);
    EXPECT_EQ(two.PR.front(), 1);
    EXPECT_EQ(two.PR.back(), 127);
    EXPECT_EQ(two.Row, -1);
    // Dismissed: the grid keeps its rows and its selection.
    two.ListIndex(3);
    answer = std::nullopt;
    two.Populate_Cat_Menu();
    EXPECT_EQ(two.Rows, 64);
    EXPECT_EQ(two.Row, 3);
}

TEST_F(GridDropTest, TheOffspringAreListedAsCopiesInTheKidBank)
{
    CwkGridCont grid;
    grid.Set_StyleGen();
    grid.resize(486, 154);
    grid.Populate_Bank(2);
    // Before any generation nothing changes.
    grid.Populate_FromKids();
    EXPECT_EQ(grid.BN.front(), 2);
    EXPECT_EQ(grid.Rows, 128);
    for (int k = 0; k < 100; ++k) {
        auto kid = std::make_shared<VAV_Program>();
        // Gives the program a complete image of zero bytes before its name is written into it.
        kid->SetData(QByteArray(VAV_Program::ImageSize, '\0'));
        kid->SetNameA(QStringLiteral("Kid %1").arg(k));
        ProgramSession::current().MW_Kid[size_t(k)] = kid;
    }
    // A selection is made first so that the filling has one to clear; Row must be -1 afterwards.
    grid.ListIndex(4);
    grid.Populate_FromKids();
    EXPECT_EQ(grid.Rows, 100);
    // All hundred rows point into bank 23, with slots 0 to 99 in the order of MW_Kid.
    EXPECT_EQ(grid.BN, std::vector<qint64>(100, 23));
    EXPECT_EQ(grid.PR.back(), 99);
    EXPECT_EQ(grid.Row, -1);
    EXPECT_EQ(name(23, 99), "Kid 99");
    // A later generation leaves the listed copies as they were.
    ProgramSession::current().MW_Kid[7]->SetNameA(QStringLiteral("Changed"));
    EXPECT_EQ(name(23, 7), "Kid 7");
}

// A drag from a generator grid carries copies, as the offspring list's drag
// does: dropped on a bank list it writes the program where it lands, the slot
// it came from keeps its program, and an offspring is written, not refused
// as a factory bank.
TEST_F(GridDropTest, AGeneratorGridsDragWritesACopyWhereItLandsAndNeverExchanges)
{
    // Three offspring are enough here: the second case drags row 1, which is Kid 1.
    for (int k = 0; k < 3; ++k) {
        auto kid = std::make_shared<VAV_Program>();
        kid->SetData(QByteArray(VAV_Program::ImageSize, '\0'));
        kid->SetNameA(QStringLiteral("Kid %1").arg(k));
        ProgramSession::current().MW_Kid[size_t(k)] = kid;
    }
    struct Case {
        const char *what;
        bool offspring; // the grid lists the offspring, else bank 2
        qint64 row;
        const char *landed; // bank 4 slot 9 afterwards
    } cases[] = {{"a user bank's program", false, 2, "Grid Two 2"}, {"an offspring", true, 1, "Kid 1"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        prepare();
        // A name of its own for the target slot, so that the name found there later can only have
        // come with the drag.
        BankEdits::changeProgram(4, 9, [&](VAV_Program &r) { r.SetNameA(QStringLiteral("Four Nine")); });
        CwkGridCont generator;
        generator.Style = 1;
        generator.Set_StyleGen();
        generator.Populate_Bank(2);
        if (c.offspring)
            generator.Populate_FromKids();
        generator.ListIndex(c.row);
        DragItem item;
        ASSERT_TRUE(generator.Bank_Drag_start(item));
        // The tag is the same for both cases: it depends on the grid's layout and not on the bank
        // listed. A plain bank grid gives TagBrowser instead.
        EXPECT_EQ(item.text, drag_Class_Prg::TagKids);
        // Let go over slot 9 of a bank browser list of bank 4.
        drag_Class_Prg &drag = List_Module::DRAG_P();
        // Sets the target directly, with no drag events in between; drop_toBanks then reads it
        // from the controller.
        drag.Source_B(4, 9);
        drag.drop_toBanks(item, 4, drag_Class_Prg::TagBrowser);
        EXPECT_TRUE(told.isEmpty());
        EXPECT_EQ(name(4, 9), c.landed);
        // The slot of origin keeps its program; an exchange would have put Four Nine here.
        EXPECT_EQ(name(2, 2), "Grid Two 2");
        // A copy writes one slot and so sends one message, where an exchange sends two.
        EXPECT_EQ(sent.size(), 1);
    }
}
