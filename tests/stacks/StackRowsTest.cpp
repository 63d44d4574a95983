#include <gtest/gtest.h>

#include <QPainter>

#include "StackFixture.h"
#include "common/TestOutput.h"
#include "model/BankNames.h"
#include "model/STK_Program.h"
#include "stacks/PATCH_Class.h"
#include "stacks/ui/StackRows.h"

namespace
{

using StackRowsTest = StackTest;

// Every stored program bank is looked up, the last plus program bank (19,
// the upper programs of "Factory Double+") included; beyond the stored banks
// and slots "???". Every reference is named as the lists name a slot, the
// bank counted from 1, never by the bytes' own numbers.
TEST_F(StackRowsTest, LayerLinesLookUpEveryStoredProgramBank)
{
    program(19, 5)->SetNameA("UPPER OF FD PLUS");
    program(6, 0)->SetNameA("BANK SEVEN");
    struct Case {
        int bank, slot;
        QString reference, name;
    } cases[] = {
        {19, 5, "U: " + Declaration_Module::FormatBankProg(19, 5), "UPPER OF FD PLUS    "},
        {6, 0, "U: " + Declaration_Module::FormatBankProg(6, 0), "BANK SEVEN          "},
        {20, 5, "U: 21: G 1 P 6", "???"},
        {255, 255, "U: 256: G 32 P 8", "???"},
        {3, 128, "U: 4 DO-RE: G 17 P 1", "???"},
    };
    for (const auto &c : cases) {
        STK_Program stack(1);
        stack.setByte(STK_Program::UpperBankOffset, c.bank);
        stack.setByte(STK_Program::UpperProgramOffset, c.slot);
        const auto line = StackRows::layerText(stack, 1);
        EXPECT_EQ(line.reference, c.reference) << c.bank;
        EXPECT_EQ(line.name, c.name) << c.bank;
    }
    EXPECT_TRUE(Declaration_Module::FormatBankProg(6, 0).startsWith("7"));
}

void save(const QImage &image, const char *name)
{
    ASSERT_TRUE(image.save(testOutputPath(QString("stack-row-%1.png").arg(name))));
}

// The rows as the lists draw them, at 1x and 2x, for looking at.
TEST_F(StackRowsTest, RowsAreDrawnAtTheirSizes)
{
    program(19, 5)->SetNameA("UPPER PLUS");
    STK_Program stack(1);
    stack.SetNameA("Big Stack Name");
    stack.SetCat(3);
    stack.setByte(STK_Program::UpperBankOffset, 19);
    stack.setByte(STK_Program::UpperProgramOffset, 5);
    stack.setByte(STK_Program::LowerBankOffset, 30);
    for (bool selected : {false, true}) {
        const QImage box = StackRows::f_ROW_BOX(stack, selected, 0, 127, 480, 40);
        EXPECT_EQ(box.size(), QSize(480, 40));
        save(box, selected ? "box-selected" : "box");
        // The separator lies over the top line.
        EXPECT_EQ(box.pixelColor(100, 0), QColor::fromRgb(0x999999));
        const QImage draw = StackRows::f_ROW_DRAW(stack, selected, 0, 0, 480, 46);
        save(draw, selected ? "draw-selected" : "draw");
    }
    EXPECT_EQ(StackRows::f_ROW_BOX(stack, true, 0, 0, 480, 40).pixelColor(470, 20),
              QColor::fromRgb(0x0078D7));
    for (int ratio : {1, 2}) {
        QImage cell(480 * ratio, 46 * ratio, QImage::Format_ARGB32_Premultiplied);
        cell.setDevicePixelRatio(ratio);
        cell.fill(Qt::black);
        {
            QPainter g(&cell);
            StackRows::ROW_DRAW(stack, g, ratio == 2, 0, 9);
        }
        save(cell, ratio == 1 ? "cell-1x" : "cell-2x");
        // The whole cell is covered, not a quarter of it.
        EXPECT_NE(cell.pixelColor(480 * ratio - 2, 46 * ratio - 2), QColor(Qt::black));
    }

    // A name of twenty wide letters stays clear of the category beside it.
    stack.SetNameA("WIDE MASSIVE BRASSES");
    for (int ratio : {1, 2}) {
        QImage cell(300 * ratio, 46 * ratio, QImage::Format_ARGB32_Premultiplied);
        cell.setDevicePixelRatio(ratio);
        cell.fill(Qt::black);
        {
            QPainter g(&cell);
            StackRows::ROW_DRAW(stack, g, true, 0, 9);
        }
        save(cell, ratio == 1 ? "long-name-1x" : "long-name-2x");
        // Between the name's column and the category only the row's fill.
        for (int y = 2; y < 16; ++y)
            EXPECT_EQ(cell.pixelColor(177 * ratio, y * ratio), QColor::fromRgb(0x0078D7)) << y;
    }

    PATCH_Class entry;
    entry.set_STACK(stack.Data, 2);
    const QImage library = StackRows::f_ROW_BOX(entry, false, 998, 480, 40);
    save(library, "library");
}

// A library entry's layer names at the row's right end, in a row as wide as
// the Stack Manager's library list leaves it beside its scroll bar: a
// name wider than the room left is set smaller, not cut by the edge.
TEST_F(StackRowsTest, ALibraryEntrysLayerNamesEndInsideTheRow)
{
    // A program's default name, and the widest name there can be.
    for (const char *name : {"Program 15-00", "WWWWWWWWWWWWWWWW"}) {
        SCOPED_TRACE(name);
        STK_Program stack(1);
        PATCH_Class entry;
        entry.set_STACK(stack.Data, 1);
        entry.set_Lower_Name(QString::fromLatin1(name));
        entry.set_Upper_Name(QString::fromLatin1(name));
        const int width = 384;
        const QImage row =
            StackRows::f_ROW_BOX(entry, false, 0, width, 40).convertToFormat(QImage::Format_ARGB32);
        save(row, name[0] == 'P' ? "library-layer-names" : "library-wide-layer-names");
        // The names are white on the dark face; the row's last four pixels,
        // the margin every row keeps, show none of them.
        int bright = 0;
        for (int y = 1; y < row.height(); ++y)
            for (int x = width - 4; x < width; ++x)
                bright += qGray(row.pixel(x, y)) > 140;
        EXPECT_EQ(bright, 0);
    }
}

} // namespace
