// The display list: its rows on the display picture, the colours of its
// columns, and a redraw that keeps the host's columns.
#include <gtest/gtest.h>

#include "widgets/ui/List_BoxClass.h"

#include <QApplication>
#include <QImage>

TEST(DisplayListTest, ColumnsKeepTheirColoursUntilTheRowIsSelected)
{
    List_BoxClass list;
    // The colour changes only when selected equals the row: -1 and 3 both leave row 2 in its
    // column colours. Column 3 is past the last one and gives an invalid QColor.
    const struct {
        qint64 row, selected, column;
        QColor colour;
    } cases[] = {
        {2, -1, 0, QColor(0xD3A412)}, {2, -1, 1, QColor(0xFFFFFF)}, {2, -1, 2, QColor(0x6098D7)},
        {2, 2, 0, QColor(0xFFFFEE)},  {2, 2, 2, QColor(0xFFFFEE)},  {2, 3, 2, QColor(0x6098D7)},
        {2, -1, 3, QColor()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(list.List_CellText(c.row, c.selected, c.column), c.colour)
            << c.row << c.selected << c.column;
}

TEST(DisplayListTest, ThreeColumnsAreDrawnAndARefreshKeepsThem)
{
    List_BoxClass list;
    list.setColumnCount(3);
    for (int r = 0; r < 3; ++r)
        list.addTopLevelItem(new QTreeWidgetItem(
            QStringList{QStringLiteral("A-%1").arg(r + 1), QStringLiteral("Program %1").arg(r), "Pads"}));
    list.setColumnWidth(0, 60);
    list.setColumnWidth(1, 160);
    list.resize(320, 120);
    list.show();
    list.RefreshMe();
    EXPECT_EQ(list.columnCount(), 3);
    // RefreshMe() has already run, so this also needs the rows to have survived it: topLevelItem()
    // returns null for a missing row.
    list.topLevelItem(1)->setSelected(true);
    EXPECT_EQ(list.selectedRow(), 1);
    QApplication::processEvents();
    for (int ratio : {1, 2}) {
        QImage shot(list.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        shot.setDevicePixelRatio(ratio);
        // Magenta marks pixels the list left unpainted. Its qGray is 127, so it counts neither as
        // light text nor as the black expected below the rows.
        shot.fill(Qt::magenta);
        list.render(&shot);
        // The name column of each row has light text on the display picture.
        for (int r = 0; r < 3; ++r) {
            // visualItemRect() is relative to the viewport while render() draws the whole widget,
            // hence the shift.
            const QRect cell = list.visualItemRect(list.topLevelItem(r)).translated(list.viewport()->pos());
            int light = 0;
            // pixel() addresses device pixels, so logical bounds are multiplied by the ratio. The
            // x range stays inside the name column, which starts at 60 and is 160 wide.
            for (int y = cell.top() * ratio; y < (cell.bottom() + 1) * ratio; ++y)
                for (int x = 70 * ratio; x < 200 * ratio; ++x)
                    if (qGray(shot.pixel(x, y)) > 200)
                        ++light;
            EXPECT_GT(light, 10) << "row " << r << " at " << ratio << "x";
            EXPECT_EQ(cell.height(), 22);
        }
        // Below the last row: black.
        const QRect last = list.visualItemRect(list.topLevelItem(2)).translated(list.viewport()->pos());
        EXPECT_EQ(QColor(shot.pixel(QPoint(30, last.bottom() + 8) * ratio)), QColor(Qt::black));
    }
}
