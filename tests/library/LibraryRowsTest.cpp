/*
 * Draws library rows from a stored program and checks single pixels instead of comparing whole
 * pictures. The first test goes through rowFor at several heights and saves each row as an image
 * for viewing; the second calls one row painter directly to find where a flag's mark is drawn.
 * Both add the program to the library first, because the painters look it up by category and
 * index.
 */
#include <QImage>

#include "common/TestOutput.h"
#include "library/LibraryFixture.h"
#include "library/ui/LibraryRows.h"

using LibraryRowsTest = LibraryFixture;

TEST_F(LibraryRowsTest, RowsHaveTheListsSizeTheSelectedBarAndTheSeparator)
{
    // Byte 80 is the flag get_Arp reads and byte 74 the one get_Uni reads; both are set here.
    QByteArray image = programImage("Arp Unison Lead", 25);
    image[80] = 1;
    image[74] = 1;
    lib().AddItem(image, 25);
    struct Case {
        const char *file;
        int height;
        bool selected;
    } cases[] = {
        {"library_row_exp.png", 48, false},   {"library_row_exp_selected.png", 48, true},
        {"library_row_ncat.png", 32, false},  {"library_row_ncat_selected.png", 32, true},
        {"library_row_nn.png", 20, false},    {"library_row_nn_selected.png", 20, true},
        {"library_row_other.png", 40, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QImage row = LibraryRows::rowFor(lib(), c.selected, 25, 0, 300, c.height);
        row.save(testOutputPath(c.file));
        ASSERT_EQ(row.size(), QSize(300, c.height));
        // The bottom right pixel belongs to the separator, which must stay visible on selected
        // rows too.
        EXPECT_EQ(row.pixelColor(299, c.height - 1), QColor::fromRgb(0x8F8F8F));
        if (c.selected)
            EXPECT_EQ(row.pixelColor(2, 2), QColor::fromRgb(0x0078D7));
        else
            EXPECT_NE(row.pixelColor(2, 2), QColor::fromRgb(0x0078D7));
    }
}

TEST_F(LibraryRowsTest, MarksMoveRightWhenSelectedAndOnlySetFlagsShow)
{
    QByteArray image = programImage("Uni only", 3);
    image[74] = 1;
    image[80] = 0;
    lib().AddItem(image, 3);
    // The "UNI" mark stands at width - 50 unselected, width - 25 selected;
    // nothing is drawn where "ARP" would stand.
    auto inked = [](const QImage &row, int x0, int x1) {
        // Only the strip from y 33 to 42 is searched. The second test accepts blended, lighter
        // pixels as ink, but not the selection bar 0x0078D7: its blue is above 0xC0, yet its red
        // is 0.
        for (int x = x0; x < x1; ++x)
            for (int y = 33; y < 43; ++y)
                if (row.pixelColor(x, y) == QColor::fromRgb(0x9B41ED) ||
                    (row.pixelColor(x, y).red() > 0x80 && row.pixelColor(x, y).blue() > 0xC0))
                    return true;
        return false;
    };
    const QImage plain = LibraryRows::f_ROW_BOX_exp(lib(), false, 3, 0, 300, 48);
    const QImage selected = LibraryRows::f_ROW_BOX_exp(lib(), true, 3, 0, 300, 48);
    // At width 300 the mark starts at 300 - 50 = 250, or at 300 - 25 = 275 when selected.
    EXPECT_TRUE(inked(plain, 250, 270));
    EXPECT_FALSE(inked(plain, 225, 249));
    EXPECT_TRUE(inked(selected, 275, 295));
}
