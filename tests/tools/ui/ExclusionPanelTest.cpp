/*
 * Drives the exclusion panel, a grid of 125 rows beside a column of group boxes, against an engine
 * it shares with the test. A check in the grid lands in GF_FILTER at the row's index and a box's
 * state in GF_BUTSET at the box's index; LoadPref goes the other way, from those bytes to the
 * controls. The fixture opens a new panel for each test and counts its OpenMe and Changed signals,
 * so a test sets a counter back to 0 before a step whose signals it checks. The last tests cover
 * the grid's height and the painted result.
 */
#include "app/CoreWiring.h"
#include "model/Declarations.h"
#include "model/ModelState.h"
#include "tools/GeneratParClass.h"
#include "tools/ui/GenFilters_cont.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/LedCheck.h"

#include "common/TestOutput.h"
#include "library/Libraries.h"
#include "model/ProgramSession.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <memory>

namespace
{
// Sends the press and the release straight to the widget. On the release the left button is the
// cause but no longer held, so the held buttons are none.
void click(QWidget *w, QPoint at)
{
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}
} // namespace

class ExclusionPanel : public ::testing::Test
{
  protected:
    // Declared first and so destroyed last, after the engine and the panel; both SetUp and
    // TearDown hand it to joinFloors.
    Libraries libraries;
    void SetUp() override
    {
        CoreWiring::joinFloors(libraries);
        ModelState::startUp();
        engine = std::make_shared<GeneratParClass>();
        // Panel and test hold the same engine, so a flag set on one side can be checked on the
        // other.
        panel = std::make_unique<GenFilters_cont>(engine);
        // The signals are connected before Event_Open, or the OpenMe that opening emits would not
        // be counted.
        QObject::connect(panel.get(), &GenFilters_cont::OpenMe, [this] { ++opened; });
        QObject::connect(panel.get(), &GenFilters_cont::Changed, [this] { ++changed; });
        panel->Event_Open();
    }
    void TearDown() override
    {
        // The panel goes first, while the engine and the libraries are still there.
        panel.reset();
        CoreWiring::joinFloors(libraries);
    }

    // Reads the checks the grid shows, in ascending order, and not the engine's flags, so that a
    // test can compare the two.
    QVector<qint64> checkedRows() const
    {
        QVector<qint64> rows;
        for (qint64 r = 0; r < panel->PPGrid->rowCount(); ++r)
            if (panel->PPGrid->CellCheck(r))
                rows << r;
        return rows;
    }
    // The point is in the viewport's coordinates, so a click there has to be sent to the viewport
    // and not to the grid.
    QPoint cellCentre(qint64 row, int column) const
    {
        return panel->PPGrid->visualRect(panel->PPGrid->model()->index(int(row), column)).center();
    }

    std::shared_ptr<GeneratParClass> engine;
    std::unique_ptr<GenFilters_cont> panel;
    int opened = 0;
    int changed = 0;
};

TEST_F(ExclusionPanel, OpensWithEveryRowOpenAndTheBoxesInTheirColumn)
{
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(panel->PPGrid->rowCount(), 125);
    EXPECT_EQ(panel->PPGrid->item(0, 0)->text(), QStringLiteral("000"));
    EXPECT_EQ(panel->PPGrid->item(124, 0)->text(), QStringLiteral("124"));
    EXPECT_FALSE(panel->PPGrid->item(22, 2)->text().isEmpty());
    EXPECT_TRUE(checkedRows().isEmpty());
    // The boxes stand 22 points apart, so box 4 is at 57 + 88 = 145. Their group number is one
    // above their index, unlike box 100, where the two are the same.
    for (qint64 i = 0; i <= 16; ++i) {
        ASSERT_TRUE(panel->EXCLF(i));
        EXPECT_EQ(panel->EXCLF(i)->y(), 57 + 22 * i);
        EXPECT_EQ(panel->EXCLF(i)->GroupType, i + 1);
        EXPECT_EQ(panel->EXCLF(i)->size(), QSize(146, 12));
        EXPECT_FALSE(panel->EXCLF(i)->Value);
    }
    EXPECT_EQ(panel->EXCLF(100)->y(), 441);
    EXPECT_EQ(panel->EXCLF(100)->GroupType, 100);
    EXPECT_EQ(panel->ResetBut->y(), 469);
    // An index without a box gives null, also between the two ranges and below zero.
    for (const qint64 missing : {17, 99, 120, -1})
        EXPECT_EQ(panel->EXCLF(missing), nullptr);
    EXPECT_EQ(changed, 0);
}

TEST_F(ExclusionPanel, ARowsCheckAndAClickOnItsNameToggleItsExclusion)
{
    // Setting a check from code takes the same way to the engine as a click: the flag changes and
    // Changed is emitted once.
    panel->PPGrid->setCellCheck(7, true);
    EXPECT_EQ(engine->GF_FILTER.at(7), 1);
    EXPECT_EQ(changed, 1);
    panel->PPGrid->setCellCheck(7, false);
    EXPECT_EQ(engine->GF_FILTER.at(7), 0);
    EXPECT_EQ(changed, 2);

    panel->resize(387, 569);
    panel->show();
    // The panel must be shown and laid out before the cells' rectangles are asked for.
    QApplication::processEvents();
    // Each round clicks row 3 on and off again, so the next column starts from an unset flag.
    for (const int column : {2, 0, 1}) {
        changed = 0;
        click(panel->PPGrid->viewport(), cellCentre(3, column));
        EXPECT_EQ(engine->GF_FILTER.at(3), 1) << column;
        EXPECT_TRUE(panel->PPGrid->CellCheck(3)) << column;
        EXPECT_EQ(panel->PPGrid->ListIndex(), 3) << column;
        // A click may emit more than one Changed, so no exact number is asked for.
        EXPECT_GE(changed, 1) << column;
        click(panel->PPGrid->viewport(), cellCentre(3, column));
        EXPECT_EQ(engine->GF_FILTER.at(3), 0) << column;
        EXPECT_FALSE(panel->PPGrid->CellCheck(3)) << column;
    }
    // Below the last row: nothing.
    panel->ResizeMe(2400);
    panel->PPGrid->scrollToTop();
    const QByteArray before = engine->GF_FILTER;
    // The 125 rows of 18 points end at 2250, so this click at 2270 falls in the empty space that
    // the height of 2400 opened under them.
    click(panel->PPGrid->viewport(), QPoint(60, 125 * 18 + 20));
    EXPECT_EQ(engine->GF_FILTER, before);
}

TEST_F(ExclusionPanel, AGroupBoxExcludesItsGroupAndKeepsItsStateAtItsIndex)
{
    // Box 4 drives rows 22 to 28 and keeps its state at byte 4, its index, although its group
    // number is 5.
    click(panel->EXCLF(4), QPoint(5, 5));
    EXPECT_TRUE(panel->EXCLF(4)->Value);
    EXPECT_EQ(engine->GF_BUTSET.at(4), 1);
    EXPECT_EQ(checkedRows(), (QVector<qint64>{22, 23, 24, 25, 26, 27, 28}));
    for (qint64 r = 0; r <= 124; ++r)
        EXPECT_EQ(engine->isExcluded(r), r >= 22 && r <= 28) << r;
    EXPECT_GE(changed, 1);

    // One row opened by hand leaves the box lit; the box then opens the group.
    panel->PPGrid->setCellCheck(25, false);
    EXPECT_TRUE(panel->EXCLF(4)->Value);
    click(panel->EXCLF(4), QPoint(5, 5));
    EXPECT_FALSE(panel->EXCLF(4)->Value);
    EXPECT_EQ(engine->GF_BUTSET.at(4), 0);
    EXPECT_TRUE(checkedRows().isEmpty());

    // Box 0 keeps its state at 0, the name box at 100 without touching a row.
    click(panel->EXCLF(0), QPoint(5, 5));
    EXPECT_EQ(engine->GF_BUTSET.at(0), 1);
    // Box 0 has group number 1; byte 1 staying 0 shows that the index is what counts.
    EXPECT_EQ(engine->GF_BUTSET.at(1), 0);
    changed = 0;
    const QVector<qint64> rowsBefore = checkedRows();
    click(panel->EXCLF(100), QPoint(5, 5));
    EXPECT_EQ(engine->GF_BUTSET.at(100), 1);
    EXPECT_EQ(checkedRows(), rowsBefore);
    EXPECT_EQ(changed, 1);
}

TEST_F(ExclusionPanel, ResetAllClearsRowsAndBoxesButNoOtherByte)
{
    // These two bytes belong to no control: the rows end at 124, and there is no box 50. Clearing
    // the whole arrays in a reset would lose them.
    engine->GF_FILTER[200] = 1;
    engine->GF_BUTSET[50] = 1;
    click(panel->EXCLF(0), QPoint(5, 5));
    click(panel->EXCLF(100), QPoint(5, 5));
    panel->PPGrid->setCellCheck(110, true);
    changed = 0;
    panel->ResetBut_Changed();
    EXPECT_TRUE(checkedRows().isEmpty());
    for (qint64 r = 0; r <= 124; ++r)
        EXPECT_FALSE(engine->isExcluded(r)) << r;
    for (const qint64 box : {0, 100})
        EXPECT_FALSE(panel->EXCLF(box)->Value);
    EXPECT_EQ(engine->GF_BUTSET.at(0), 0);
    EXPECT_EQ(engine->GF_BUTSET.at(100), 0);
    EXPECT_EQ(engine->GF_FILTER.at(200), 1);
    EXPECT_EQ(engine->GF_BUTSET.at(50), 1);
    EXPECT_GE(changed, 1);
}

TEST_F(ExclusionPanel, LoadPrefShowsTheEnginesFlagsWithoutChangingThem)
{
    engine->GF_FILTER[9] = 1;
    // Any value but 0 should show as a check, hence 5 and not 1.
    engine->GF_FILTER[124] = 5;
    engine->GF_BUTSET[3] = 1;
    // There is no box 17, so loading has to pass over this flag.
    engine->GF_BUTSET[17] = 1;
    engine->GF_BUTSET[100] = 1;
    const QByteArray filter = engine->GF_FILTER;
    panel->LoadPref();
    EXPECT_EQ(checkedRows(), (QVector<qint64>{9, 124}));
    EXPECT_TRUE(panel->EXCLF(3)->Value);
    EXPECT_TRUE(panel->EXCLF(100)->Value);
    EXPECT_FALSE(panel->EXCLF(16)->Value);
    // Group 4's rows were not excluded by the box's state.
    EXPECT_FALSE(panel->PPGrid->CellCheck(14));
    // Showing row 124 writes its flag back as 1. The 5 is put in again before the comparison,
    // which then covers the other bytes.
    EXPECT_EQ(engine->GF_FILTER.at(124), 1);
    engine->GF_FILTER[124] = 5;
    EXPECT_EQ(engine->GF_FILTER, filter);
}

TEST_F(ExclusionPanel, ChecksSetWhileQuietLeaveTheEngineAlone)
{
    {
        // The guard lasts for this block. A check set while it lives neither reaches the engine
        // nor emits Changed, which lets code fill the grid without side effects.
        const ProgramSession::FillGuard quiet;
        panel->PPGrid->setCellCheck(12, true);
    }
    EXPECT_EQ(engine->GF_FILTER.at(12), 0);
    EXPECT_EQ(changed, 0);
}

// The list fills the panel's height down to 10 points above its bottom, in
// whole rows: the last row shown is never cut through.
TEST_F(ExclusionPanel, ResizeKeepsTheGridAtLeastTenPixelsHighAndShowsWholeRows)
{
    // 15 rows and the frame, where the layout's 288 points would cut a 16th.
    EXPECT_EQ(panel->PPGrid->height(), 274) << "as it opens";
    // The list gets the height less 67 points, cut to whole rows of 18 plus 4 for the frame: 500
    // leaves 433, room for 23 rows, and 23 * 18 + 4 is 418. A height of 9 changes nothing; 60
    // sizes the panel but leaves no room for the list, which keeps its 274.
    const struct {
        qint64 height;
        int panelHeight;
        int gridHeight;
    } cases[] = {{9, 569, 274}, {60, 60, 274}, {500, 500, 418}, {620, 620, 544}, {581, 581, 508}};
    for (const auto &c : cases) {
        // Puts the starting sizes back, since the cases that leave a height alone would otherwise
        // show the case before.
        panel->resize(387, 569);
        panel->PPGrid->resize(194, 274);
        panel->ResizeMe(c.height);
        EXPECT_EQ(panel->height(), c.panelHeight) << c.height;
        EXPECT_EQ(panel->PPGrid->height(), c.gridHeight) << c.height;
        // The second limit is for the panel of 60 points, whose list is taller than the panel
        // itself.
        EXPECT_LE(panel->PPGrid->y() + panel->PPGrid->height(), qMax<int>(c.panelHeight - 10, 57 + 274));
    }
    // As it opens and after any resize, the rows the list shows end at its
    // inner bottom edge: none is cut.
    for (const int height : {569, 500, 433, 700}) {
        panel->ResizeMe(height);
        panel->show();
        QApplication::processEvents();
        const ParamGrid *grid = panel->PPGrid;
        const int inner = grid->viewport()->height();
        // The row under the last visible line of pixels, or -1 if the rows end above it. That
        // row's lower edge must be the viewport's own.
        const int last = grid->rowAt(inner - 1);
        ASSERT_GE(last, 0) << height;
        EXPECT_EQ(grid->rowViewportPosition(last) + grid->rowHeight(last), inner) << height;
    }
}

TEST_F(ExclusionPanel, RendersItsCaptionsBoxesAndRows)
{
    panel->resize(387, 569);
    panel->PPGrid->setCellCheck(2, true);
    panel->show();
    QApplication::processEvents();
    // At ratio 2 the image has twice the pixels each way, while painting still counts in points.
    for (const qreal ratio : {1.0, 2.0}) {
        QImage img(int(387 * ratio), int(569 * ratio), QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(ratio);
        // The ground is dark, far below the lightness of 150 that counts as lit, so what is found
        // must have been painted.
        img.fill(QColor::fromRgb(0x202223));
        QPainter p(&img);
        panel->render(&p);
        p.end();
        img.save(testOutputPath(QStringLiteral("exclusion-panel-%1x.png").arg(int(ratio))));
        const auto lit = [&img, ratio](QRect r) {
            // The rectangles are given in points and the copy is taken in pixels, hence the
            // scaling.
            const QImage part = img.copy(QRect(r.topLeft() * ratio, r.size() * ratio));
            for (int y = 0; y < part.height(); ++y)
                for (int x = 0; x < part.width(); ++x)
                    if (QColor(part.pixel(x, y)).lightness() > 150)
                        return true;
            return false;
        };
        // The heading, the longest group name beside its box and the last
        // name all show letters inside the panel's box column.
        EXPECT_TRUE(lit(QRect(6, 27, 200, 14)));
        EXPECT_TRUE(lit(QRect(25, panel->EXCLF(5)->y() - 2, 115, 13)));
        EXPECT_TRUE(lit(QRect(25, panel->EXCLF(100)->y() - 2, 115, 13)));
        EXPECT_TRUE(lit(QRect(146 + 50, 57 + 2, 140, 14)));
    }
}
