// The MIDI port list: one row per port, numbered from 1, drawn in the
// display's look; black where there is no row.
#include "app/CoreWiring.h"
#include "library/Libraries.h"
#include "lists/ui/MidiListClass.h"
#include "midi/MIDI_Module.h"
#include "model/ModelState.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

namespace
{

// Fills a MIDI port list from the names and count in the current MidiSession, then checks its rows
// and the pixels it draws. A test sets names and count before it calls Set_Ports_In or
// Set_Ports_Out, then shows the list and renders it with shoot, whose image has ratio times the
// widget's pixels in each direction.
class PortListTest : public ::testing::Test
{
  protected:
    Libraries libraries;
    void SetUp() override
    {
        CoreWiring::joinFloors(libraries);
        ModelState::startUp();
    }
    void TearDown() override { CoreWiring::joinFloors(libraries); }

    static QImage shoot(QWidget &w, int ratio)
    {
        QImage shot(w.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        shot.setDevicePixelRatio(ratio);
        // Any pixel the widget leaves unpainted stays magenta, so a check for black cannot pass on
        // an area that was never drawn.
        shot.fill(Qt::magenta);
        w.render(&shot);
        return shot;
    }
};

} // namespace

TEST_F(PortListTest, EachPortHasItsNumberedRowAndTheSelectionIsThePort)
{
    // Entry 0 is an empty placeholder and the ports start at entry 1: four strings, but a count of
    // 3 and three rows.
    MidiSession::current().ports.MIDIPORT_IN_NAME =
        QStringList{QString(), "Port Zero", "Port One", "Port Two"};
    MidiSession::current().ports.MIDIPORT_IN_COUNT = 3;
    MidiListClass list;
    list.Set_Ports_In();
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.PortName, QStringList({"Port Zero", "Port One", "Port Two"}));
    list.resize(260, 120);
    list.show();
    list.selectRow(1);
    EXPECT_EQ(list.selectedRow(), 1);
    QApplication::processEvents();
    for (int ratio : {1, 2}) {
        const QImage shot = shoot(list, ratio);
        for (int r = 0; r < 3; ++r) {
            // The row's rectangle is relative to the viewport and the picture shows the whole
            // list, so the viewport's offset is added.
            const QRect cell = list.visualItemRect(list.item(r)).translated(list.viewport()->pos());
            EXPECT_EQ(cell.height(), 22);
            int light = 0;
            for (int y = cell.top() * ratio; y < (cell.bottom() + 1) * ratio; ++y)
                for (int x = 32 * ratio; x < 120 * ratio; ++x)
                    if (qGray(shot.pixel(x, y)) > 200)
                        ++light;
            EXPECT_GT(light, 10) << "row " << r << " at " << ratio << "x";
        }
        const QRect selected = list.visualItemRect(list.item(1)).translated(list.viewport()->pos());
        EXPECT_EQ(QColor(shot.pixel(QPoint(20, selected.top() + 2) * ratio)), QColor(0xB3A439));
        // The last line of the selected row is grey instead of the selection colour.
        EXPECT_EQ(QColor(shot.pixel(QPoint(100, selected.bottom()) * ratio)), QColor(0x8F8F8F));
        const QRect last = list.visualItemRect(list.item(2)).translated(list.viewport()->pos());
        EXPECT_EQ(QColor(shot.pixel(QPoint(100, last.bottom() + 10) * ratio)), QColor(Qt::black));
    }
}

TEST_F(PortListTest, WithoutPortsTheListIsBlack)
{
    MidiSession::current().ports.MIDIPORT_OUT_NAME = QStringList{QString()};
    MidiSession::current().ports.MIDIPORT_OUT_COUNT = 0;
    MidiListClass list;
    // A row from before must vanish when the list is filled from zero ports.
    list.add_Row("stale");
    list.Set_Ports_Out();
    EXPECT_EQ(list.count(), 0);
    EXPECT_TRUE(list.PortName.isEmpty());
    list.resize(200, 80);
    list.show();
    QApplication::processEvents();
    const QImage shot = shoot(list, 1);
    for (const QPoint at : {QPoint(20, 10), QPoint(100, 40), QPoint(150, 70)})
        EXPECT_EQ(QColor(shot.pixel(at)), QColor(Qt::black));
}
