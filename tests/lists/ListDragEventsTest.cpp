// A list's drag events as Qt delivers them: the target of a drop is the row
// under the drop point, or none.
#include "app/CoreWiring.h"
#include "common/BankEdits.h"
#include "library/Libraries.h"
#include "lists/drag_Class_Prg.h"
#include "lists/ui/List_Box_Class.h"
#include "model/ModelState.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "sysex/SysexHooks.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include <gtest/gtest.h>

namespace
{

// Sends Qt's own drag enter, move and drop events to a list's viewport and checks which slots of
// bank 2 change. SetUp names the slots p0 to p127, records outgoing sysex in sent and gives the
// list two callbacks: DragOver stores the row under the pointer as the controller's target, and
// DropObject hands the drop to drop_toBanks. A test loads the controller with drag_row_PRG first,
// then moves and drops. The controller is one shared object, so what an earlier step leaves in it
// can reach a later drop.
class ListDragEventsTest : public ::testing::Test
{
  protected:
    Libraries libraries;
    List_Box_Class list;
    QList<QByteArray> sent;
    drag_Class_Prg &drag = List_Module::DRAG_P();

    void SetUp() override
    {
        CoreWiring::joinFloors(libraries);
        ModelState::startUp();
        // The hook is in place before the names are written, yet two tests expect sent to be empty
        // at the end, so changeProgram must not send anything itself.
        SysexHooks::hooks().sendSysex = [this](const QByteArray &m) { sent << m; };
        for (int s = 0; s < 128; ++s)
            BankEdits::changeProgram(2, size_t(s),
                                     [&](VAV_Program &r) { r.SetNameA(QStringLiteral("p%1").arg(s)); });
        // Twelve rows of 20 pixels fill 240 of the 400 pixels of height; the space left beneath
        // them is where a drop has no row.
        list.resize(200, 400);
        list.setDefaultRowHeight(20);
        list.setRowCount(12);
        // A bank list of bank 2, hosted as the bank lists host it.
        list.DragOver = [this](qint64 x, qint64 y, const DragItem &) {
            drag.Source_B(2, list.RowFromXY(x, y));
            return false;
        };
        list.DropObject = [this](const DragItem &item) {
            drag.drop_toBanks(item, 2, drag_Class_Prg::TagBank);
        };
        list.show();
    }
    void TearDown() override { CoreWiring::joinFloors(libraries); }

    QPoint rowPoint(int row) const { return list.visualItemRect(list.item(row)).center(); }
    void moveTo(const QPoint &at, QMimeData &data)
    {
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &move);
    }
    void dropAt(const QPoint &at, QMimeData &data)
    {
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &drop);
    }
    QString name(int slot) const { return ProgramSession::current().programAt(2, slot)->trimName(); }
};

} // namespace

TEST_F(ListDragEventsTest, TheRowUnderTheDropPointIsTheTarget)
{
    // An exchange: dragged from row 1, passed over row 9, dropped on row 4.
    DragItem item;
    ASSERT_TRUE(drag.drag_row_PRG({1}, item, drag_Class_Prg::TagBank, 2, 1));
    QMimeData data;
    data.setText(item.text);
    // Passing over row 9 makes it the target for the moment; the drop has to replace it with row
    // 4, so p9 must stay where it is.
    moveTo(rowPoint(9), data);
    dropAt(rowPoint(4), data);
    EXPECT_EQ(name(4), "p1");
    EXPECT_EQ(name(1), "p4");
    EXPECT_EQ(name(9), "p9");
    // One message for each of the two slots written by the exchange.
    EXPECT_EQ(sent.size(), 2);
}

TEST_F(ListDragEventsTest, ADropBelowTheRowsWritesNothing)
{
    DragItem item;
    ASSERT_TRUE(drag.drag_row_PRG({1}, item, drag_Class_Prg::TagBank, 2, 1));
    QMimeData data;
    data.setText(item.text);
    moveTo(rowPoint(9), data);
    // y 390 lies beneath the last row, which ends near 240. The target left by the move, row 9,
    // must not be used in its place.
    dropAt(QPoint(50, 390), data);
    EXPECT_EQ(name(9), "p9");
    EXPECT_EQ(name(0), "p0");
    EXPECT_EQ(name(1), "p1");
    EXPECT_TRUE(sent.isEmpty());
    // A drop that writes nothing still empties the controller.
    EXPECT_EQ(drag.DRAG_COUNT, 0);
}

TEST_F(ListDragEventsTest, AForeignTextDropAfterAnAbandonedDragWritesNothing)
{
    DragItem item;
    ASSERT_TRUE(drag.drag_row_PRG({1}, item, drag_Class_Prg::TagLib, 2, 1));
    // The drag went nowhere; its end empties the controller.
    List_Module::dragEnded();
    QMimeData data;
    data.setText(QStringLiteral("some text"));
    moveTo(rowPoint(3), data);
    dropAt(rowPoint(3), data);
    EXPECT_EQ(name(3), "p3");
    EXPECT_TRUE(sent.isEmpty());
}
