/*
 * Paints program rows into images and checks them by pixel colour instead of by stored reference
 * pictures. The fixture supplies one known program and a plain row picture, paint picks the
 * drawing function by row height, and near counts the pixels of a text colour within a region.
 * Because fonts differ between machines, text is tested as present or absent in an area, while
 * exact pixels are read where no text falls. The last test covers the kept row pictures.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <functional>

#include "app/CoreWiring.h"
#include "common/TestOutput.h"
#include "library/Libraries.h"
#include "model/VAV_Program.h"
#include "model/ui/ProgramRows.h"

namespace
{

class ProgramRowsTest : public ::testing::Test
{
  protected:
    Libraries libraries;
    void SetUp() override
    {
        CoreWiring::joinFloors(libraries);
        program.SetData(QByteArray(512, char(0)));
        program.SetNameA("Warm Pad");
        // A category must be set for its text to be looked for in the rows; the flags stay 0 until
        // a test turns them on.
        program.SetCat(2);
        // A row picture of one known colour, so the painted background shows.
        ProgramRows::setPictureSource([](const QString &) {
            QImage face(300, 60, QImage::Format_ARGB32_Premultiplied);
            face.fill(QColor::fromRgb(0x203040));
            return face;
        });
    }
    void TearDown() override
    {
        // Drops the test's picture function, so that later tests do not paint with its colour.
        ProgramRows::setPictureSource(nullptr);
        CoreWiring::joinFloors(libraries);
    }

    VAV_Program program;

    // Pixels of the region close to the colour (text is anti-aliased).
    static int near(const QImage &img, const QRect &r, QRgb colour)
    {
        // A pixel counts when its red, green and blue differences add up to less than 60. The two
        // position colours used below, 0xF0C646 and 0xECB613, differ by 4 + 16 + 51 = 71, so an
        // exact pixel of one is not taken for the other. The region is clipped to the image, since
        // pixel must not be called outside it.
        int count = 0;
        for (int y = qMax(r.top(), 0); y <= qMin(r.bottom(), img.height() - 1); ++y)
            for (int x = qMax(r.left(), 0); x <= qMin(r.right(), img.width() - 1); ++x) {
                const QRgb p = img.pixel(x, y);
                if (qAbs(qRed(p) - qRed(colour)) + qAbs(qGreen(p) - qGreen(colour)) +
                        qAbs(qBlue(p) - qBlue(colour)) <
                    60)
                    ++count;
            }
        return count;
    }

    // Heights other than 48 and 32 get the name-only row. The black fill makes an area the row
    // leaves unpainted show up as a wrong background.
    static QImage paint(VAV_Program &p, int h, bool selected, int w = 320)
    {
        QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::black);
        QPainter g(&img);
        if (h == 48)
            ProgramRows::ROW_DRAW_exp(p, selected, 0, 9, g, 24);
        else if (h == 32)
            ProgramRows::ROW_DRAW_ncat(p, selected, 0, 9, g);
        else
            ProgramRows::ROW_DRAW_nn(p, selected, 0, 9, g);
        return img;
    }
};

TEST_F(ProgramRowsTest, SelectedExpandedRowWithBothTags)
{
    program.TurnOn_Arp();
    program.setByte(74, 1);
    const QImage img = paint(program, 48, true);
    img.save(testOutputPath("row_expanded_selected.png"));
    // The corner is clear of text, so it shows the background: the selection colour here, and the
    // row picture when the row is not selected.
    EXPECT_EQ(img.pixel(2, 2), QColor::fromRgb(0x0078D7).rgb());
    // The last pixel line, y = 47 of 48, is the separator between rows.
    EXPECT_EQ(img.pixel(100, 47), QColor::fromRgb(0x8F8F8F).rgb());
    EXPECT_GT(near(img, QRect(6, 2, 40, 14), 0xF0C646), 0);    // position
    EXPECT_GT(near(img, QRect(50, 17, 100, 14), 0xFFFFFF), 0); // name
    EXPECT_GT(near(img, QRect(20, 33, 24, 10), 0xE18324), 0);  // ARP
    EXPECT_GT(near(img, QRect(45, 33, 24, 10), 0x9B41ED), 0);  // UNI
    // The category ends 20 pixels before the right edge.
    EXPECT_GT(near(img, QRect(200, 30, 100, 14), 0x8BB5E2), 0);
    // Covers x 301 to 319, all that lies right of the category's end at 320 - 20 = 300.
    EXPECT_EQ(near(img, QRect(301, 28, 19, 16), 0x8BB5E2), 0);
}

TEST_F(ProgramRowsTest, UnselectedExpandedRowShowsThePictureAndOnlyTheTagsThatApply)
{
    program.setByte(74, 1);
    const QImage img = paint(program, 48, false);
    img.save(testOutputPath("row_expanded.png"));
    EXPECT_EQ(img.pixel(2, 2), QColor::fromRgb(0x203040).rgb());
    EXPECT_GT(near(img, QRect(6, 2, 40, 14), 0xECB613), 0);
    // With the arpeggiator off its tag area must stay empty, and UNI keeps its own place instead
    // of moving left into the gap.
    EXPECT_EQ(near(img, QRect(18, 30, 26, 14), 0xE18324), 0);
    EXPECT_GT(near(img, QRect(45, 33, 24, 10), 0x9B41ED), 0);
    // Here just x 311 to 319 must be free, nine columns against nineteen in the selected row, so
    // the category may end further right.
    EXPECT_EQ(near(img, QRect(311, 28, 9, 16), 0x8BB5E2), 0);
    EXPECT_GT(near(img, QRect(220, 30, 90, 14), 0x8BB5E2), 0);
}

TEST_F(ProgramRowsTest, NameIsBoldOnlyWhereTheLookSaysSo)
{
    // Bold text covers more pixels than regular text of the same size; the
    // row picture takes the selection colour so only the text differs.
    ProgramRows::setPictureSource([](const QString &) {
        QImage face(300, 60, QImage::Format_ARGB32_Premultiplied);
        face.fill(QColor::fromRgb(0x0078D7));
        return face;
    });
    auto nameInk = [&](int h, bool selected) {
        const QImage img = paint(program, h, selected);
        // The 48-pixel row has its name on the second line, the lower rows have it on the first,
        // further right.
        const QRect nameArea = h == 48 ? QRect(50, 17, 120, 16) : QRect(110, 1, 120, 16);
        return near(img, nameArea, 0xFFFFFF);
    };
    // At height 32 the selected name is bold. At 20 and 48 the counts must match exactly, which
    // works because both paintings have the same background and text position.
    EXPECT_GT(nameInk(32, true), nameInk(32, false));
    EXPECT_EQ(nameInk(20, true), nameInk(20, false));
    EXPECT_EQ(nameInk(48, true), nameInk(48, false));
}

TEST_F(ProgramRowsTest, DragPictureLookFollowsItsHeight)
{
    // Height 40 matches no row kind and still has to show the category, so just the 20-pixel
    // picture goes without it.
    struct Case {
        int h;
        bool categoryShown;
    } cases[] = {{20, false}, {32, true}, {48, true}, {40, true}};
    for (const auto &c : cases) {
        const QImage img = ProgramRows::Drag_Program(program, 0, 9, 320, c.h);
        img.save(testOutputPath(QString("drag_%1.png").arg(c.h)));
        ASSERT_EQ(img.size(), QSize(320, c.h));
        EXPECT_EQ(img.pixel(2, 2), QColor::fromRgb(0x203040).rgb()) << c.h;
        EXPECT_EQ(near(img, img.rect(), 0x8BB5E2) > 0, c.categoryShown) << c.h;
        EXPECT_EQ(img.pixel(100, c.h - 1), QColor::fromRgb(0x8F8F8F).rgb()) << c.h;
    }
}

// A row painted once is kept and copied while everything it shows is as it
// was. After each change, the row painted with the kept pictures at hand
// must equal the row drawn afresh: a kept picture found for a row that
// changed would show the old row.
TEST_F(ProgramRowsTest, AKeptRowIsCopiedOnlyWhileEverythingItShowsIsTheSame)
{
    // Holds what a row depends on besides the program and the font. The defaults are the first
    // row, so assigning Row{} goes back to it.
    struct Row {
        bool selected = false;
        qint64 bank = 0;
        qint64 prog = 9;
        QSize cell{320, 48};
        qreal ratio = 1;
    } row;
    const QFont appFont = QGuiApplication::font();
    const auto paintRow = [&] {
        // The image is sized in device pixels and the ratio set afterwards, so drawing code keeps
        // using row coordinates: 320 x 48 at ratio 2 gives 640 x 96 pixels.
        QImage img(row.cell * row.ratio, QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(row.ratio);
        img.fill(Qt::black);
        QPainter g(&img);
        ProgramRows::ROW_DRAW_forHeight(program, row.selected, row.bank, row.prog, g, row.cell);
        return img;
    };
    struct Step {
        const char *what;
        std::function<void()> change;
    };
    // The steps build on each other, so their order matters: a change stays in force until a later
    // step alters it. The last one therefore has to undo the name, category, both flag bytes, font
    // and row together.
    const Step steps[] = {
        {"first paint", [] {}},
        {"renamed", [&] { program.SetNameA("Cold Pad"); }},
        {"another category", [&] { program.SetCat(5); }},
        {"arpeggiator on", [&] { program.TurnOn_Arp(); }},
        {"unison on", [&] { program.setByte(74, 1); }},
        {"selected", [&] { row.selected = true; }},
        {"unselected", [&] { row.selected = false; }},
        {"another bank", [&] { row.bank = 1; }},
        {"another slot", [&] { row.prog = 10; }},
        {"wider", [&] { row.cell.setWidth(360); }},
        {"name and category rows", [&] { row.cell.setHeight(32); }},
        {"name only rows", [&] { row.cell.setHeight(20); }},
        {"at 2x", [&] { row.ratio = 2; }},
        {"another application font",
         [&] {
             QFont italic = appFont;
             italic.setItalic(true);
             QGuiApplication::setFont(italic);
         }},
        {"back to the first row",
         [&] {
             QGuiApplication::setFont(appFont);
             program.SetNameA("Warm Pad");
             program.SetCat(2);
             program.setByte(74, 0);
             program.setByte(80, 0);
             row = Row{};
         }},
    };
    // A null image at first, which differs from whatever the first step paints.
    QImage before;
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        // This painting comes first, while the picture from the step before is still kept.
        // Forgetting the pictures forces a new drawing, which is then the kept one when the next
        // step starts. Swapping the two would hide a stale picture.
        const QImage kept = paintRow();
        ProgramRows::forgetRowPictures();
        const QImage fresh = paintRow();
        EXPECT_EQ(kept, fresh);
        // Each step changes what the row shows, so a stale copy would differ.
        EXPECT_NE(fresh, before);
        before = fresh;
    }
    // The font belongs to the whole application and would change other tests, so it is put back
    // here whatever the last step does.
    QGuiApplication::setFont(appFont);
}

} // namespace
