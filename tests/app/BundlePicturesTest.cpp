/*
 * Checks the pictures the editor paints with, which are found by file name or through an accessor
 * for each picture. A picture is made once and handed out by reference, drawn by the code unless
 * the resources folder holds a file that decodes. The fixture starts each test with an empty
 * folder, so a test that wants its own file saves it before asking for the picture. Some tests
 * compare sizes with the areas painters cut, others sample single pixels for lamps, pointer and
 * transparency, and one writes images for a person to view.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>
#include <QtMath>

#include <cmath>

#include "base/ui/BundlePictures.h"
#include "common/TestOutput.h"
#include "model/BundleData.h"

namespace
{
struct BundlePicturesTest : ::testing::Test {
    QTemporaryDir resources;
    const BundlePictures::FreshPictures fresh;
    const BundleData::ResourcesFolder own{resources.path()};
};
} // namespace

TEST_F(BundlePicturesTest, EveryPictureExistsAndIsOneKeptObject)
{
    const QStringList names = BundlePictures::fileNames();
    EXPECT_EQ(names.size(), 91);
    for (const QString &name : names) {
        const QImage &first = BundlePictures::picture(name);
        EXPECT_FALSE(first.isNull()) << name.toStdString();
        // Addresses are compared, not pixels: a second request must return the same object, so a
        // reference taken earlier stays good.
        EXPECT_EQ(&first, &BundlePictures::picture(name)) << name.toStdString();
    }
    EXPECT_EQ(&x_appSplash::appSplash(), &BundlePictures::picture("ZA8_Splash.png"));
    EXPECT_EQ(&x_obc_knob::obc_knob(), &BundlePictures::picture("jobc_knob.png"));
    // The accessor's name and its file's name can differ, as here, so one cannot be derived from
    // the other.
    EXPECT_EQ(&x_IledR01::IledR01(), &BundlePictures::picture("IledR0.png"));
    // This accessor returns a pointer, and it is null, so a caller must be ready for no picture.
    EXPECT_EQ(x_MousePointer_Cross::MousePointer_Cross(), nullptr);
    // An unknown name still gives an image that is not null, so isNull() cannot reveal a
    // misspelled name.
    EXPECT_FALSE(BundlePictures::picture("no such picture.png").isNull());
}

TEST_F(BundlePicturesTest, PicturesCoverTheAreasTheirPaintersCut)
{
    struct Case {
        const char *file;
        // Lower bounds only: a larger picture passes, but a smaller one would leave part of a
        // painter's cut empty.
        int minWidth, minHeight;
    };
    // The knob film needs 101 frames of 78 pixels, 0 to 100, which makes 7878. The label strip has
    // rows 15 apart, so row 120 starts at 1800 and its 9 pixels end at 1809.
    const Case cases[] = {
        {"VAZ8 Knobfilm 26 prc.png", 7878, 78},
        {"jobc_knob.png", 116, 106},
        {"Ledpro3_on.png", 21, 19},
        {"LED_Rect1.png", 20, 12},
        {"LabelBoxL.png", 40, 18},
        {"LabelBoxR.png", 14, 18},
        {"Labels_Param_15.png", 160, 15 * 120 + 9},
        {"OB_RB_Sw_3_down.png", 58, 58},
        {"OB_Sw_Base.png", 58, 58},
        {"LabelPro2.bmp", 239, 18},
        {"ButtSlvL.png", 150, 15},
        {"ButtSver.png", 16, 42},
        {"ButtSver_T.png", 16, 16},
        {"Thumb_Hor.bmp", 42, 16},
        {"Arrowleft.png", 28, 31},
        {"m_wood_L.bmp", 22, 740},
        {"ob_page1.png", 3318, 572},
        {"ob_page2A.png", 3608, 572},
        {"ob_page2B.png", 3608, 572},
        {"ob_page_stack.png", 2134, 572},
        {"shadow_sm_mask.bmp", 56, 56},
        {"EnvBack.png", 442, 104},
        {"MoLCD.bmp", 240, 62},
        {"Plistrow.bmp", 208, 45},
        {"SendPh_up.png", 42, 15},
        {"morphpic.png", 170, 170},
        {"lockBut.png", 19, 10},
        {"key_Su.bmp", 11, 63},
        {"key_Cu.png", 18, 92},
        {"ZA8_Splash.png", 500, 422},
    };
    for (const Case &c : cases) {
        const QImage &img = BundlePictures::picture(c.file);
        EXPECT_GE(img.width(), c.minWidth) << c.file;
        EXPECT_GE(img.height(), c.minHeight) << c.file;
    }
    // The first half of the program face is exactly 572 high: the second
    // row of sections starts right below it.
    EXPECT_EQ(x_ob_page1::ob_page1().height(), 572);
}

TEST_F(BundlePicturesTest, AFileInTheResourcesFolderWins)
{
    // This local image hides the fixture's `own` by name only; the folder set there stays in
    // force.
    QImage own(30, 20, QImage::Format_ARGB32);
    own.fill(Qt::green);
    // Saved before the accessor is called, since the picture made by the first request is kept.
    ASSERT_TRUE(own.save(resources.filePath("VAZ8 Knobfilm 13 prc.png")));
    const QImage &img = x_VAZ8Knobfilm13prc::VAZ8Knobfilm13prc();
    EXPECT_EQ(img.size(), QSize(30, 20));
    EXPECT_TRUE(BundlePictures::cameFromFile("VAZ8 Knobfilm 13 prc.png"));
    // A file that cannot be decoded leaves the drawn picture in its place.
    ASSERT_TRUE(QFile(resources.filePath("EnvBack.png")).open(QIODevice::WriteOnly));
    // Opening for writing left a file of no bytes, which cannot be decoded, so the size must be
    // that of the drawn picture.
    EXPECT_EQ(x_EnvBack::EnvBack().size(), QSize(442, 104));
}

TEST_F(BundlePicturesTest, PiecesOfKeysAreClearWhereTheBlackKeyReachesOver)
{
    // The same spot, column 1 of row 10, is clear in this piece and drawn in key_Cu, so the clear
    // edge belongs to the shape of the piece and is not a margin they share.
    EXPECT_EQ(qAlpha(x_key_Du::key_Du().pixel(1, 10)), 0);
    EXPECT_GT(qAlpha(x_key_Du::key_Du().pixel(8, 10)), 0);
    EXPECT_GT(qAlpha(x_key_Cu::key_Cu().pixel(1, 10)), 0);
}

// Renders every picture for a person to look at.
TEST_F(BundlePicturesTest, RenderAllPictures)
{
    for (const QString &name : BundlePictures::fileNames()) {
        // A copy, so that scaling leaves the kept picture as it is. The 7878 by 78 film comes out
        // 2400 wide and about 24 high.
        QImage img = BundlePictures::picture(name);
        if (img.width() > 2400)
            img = img.scaledToWidth(2400, Qt::SmoothTransformation);
        QString out = name;
        out.replace(' ', '_');
        // Only the part before the first dot is used, so "VAZ8 Knobfilm 26 prc.png" becomes
        // "picture_VAZ8_Knobfilm_26_prc.png". Two pictures that differ only in their ending would
        // write to the same output.
        out = "picture_" + out.section('.', 0, 0) + ".png";
        EXPECT_TRUE(img.save(testOutputPath(out)));
    }
    // A small board of the control pictures side by side.
    QImage board(720, 220, QImage::Format_ARGB32_Premultiplied);
    board.fill(QColor(0x1d, 0x1e, 0x21));
    QPainter p(&board);
    const QImage &film = x_VAZ8Knobfilm26prc::VAZ8Knobfilm26prc();
    // Shows frames 0, 20, 40, 60, 80 and 100. Frame 20 is cut at x 1560, and steps of 84 leave 6
    // pixels between the knobs.
    for (int i = 0; i < 6; ++i)
        p.drawImage(QPoint(10 + i * 84, 10), film, QRect(78 * (i * 20), 0, 78, 78));
    const char *switches[] = {"OB_RB_Sw_off.png", "OB_RB_Sw_on.png", "OB_RB_Sw_on_down.png",
                              "OB_RB_Sw_0.png",   "OB_RB_Sw_2.png",  "OB_Swith_58x58_blank.png"};
    for (int i = 0; i < 6; ++i)
        p.drawImage(QPoint(10 + i * 84, 100), BundlePictures::picture(switches[i]));
    // The blank switch goes first, as the next two are laid over it at the same point and would
    // otherwise be covered.
    p.drawImage(QPoint(10, 170), x_OB_Swith_58x58_blank::OB_Swith_58x58_blank());
    p.drawImage(QPoint(10, 170), x_OB_Swith_58x58_dbl_Y_on::OB_Swith_58x58_dbl_Y_on());
    p.drawImage(QPoint(10, 170), x_OB_Swith_58x58_dbl_R_off::OB_Swith_58x58_dbl_R_off());
    p.drawImage(QPoint(100, 175), x_Ledpro3_on::Ledpro3_on());
    p.drawImage(QPoint(130, 175), x_Ledpro3_off::Ledpro3_off());
    p.drawImage(QPoint(160, 178), x_LED_Rect1::LED_Rect1());
    p.drawImage(QPoint(190, 178), x_LED_Ch1::LED_Ch1());
    p.drawImage(QPoint(220, 175), x_ButtSlvL::ButtSlvL(), QRect(0, 0, 90, 15));
    p.drawImage(QPoint(310, 175), x_ButtSlvR::ButtSlvR());
    p.drawImage(QPoint(340, 175), x_Labels_Param_15::Labels_Param_15(), QRect(0, 15 * 27, 160, 9));
    p.drawImage(QPoint(600, 10), x_obc_knob::obc_knob());
    // Painting must end before the board is saved, so that all of it has reached the image.
    p.end();
    EXPECT_TRUE(board.save(testOutputPath("picture_board.png")));
}

// A four-state switch shows two on/off values: its left lamp is lit exactly
// when the left value is on (states 2, 3), its right lamp when the right one
// is (states 1, 3), pressed or not.
TEST_F(BundlePicturesTest, FourStateSwitchLightsTheLampOfEachValueThatIsOn)
{
    // Samples one pixel in row 21 and takes a strong red channel as a lit lamp; the callers pass
    // column 19 for the left lamp and 39 for the right.
    auto lit = [](const QImage &img, int x) { return qRed(img.pixel(x, 21)) > 180; };
    for (int state = 0; state < 4; ++state) {
        for (const char *form : {"", "_down"}) {
            const QString name = QStringLiteral("OB_RB_Sw_%1%2.png").arg(state).arg(QLatin1String(form));
            const QImage img = BundlePictures::picture(name).convertToFormat(QImage::Format_ARGB32);
            // The pressed form is drawn one pixel lower. Cutting from row 1 brings its lamps back
            // to row 21, and the height of 57 keeps the cut inside a picture 58 high.
            const int dy = *form ? 1 : 0;
            // Bit 1 of the state is the left value and bit 0 the right, so state 2 lights only the
            // left lamp and state 3 both.
            EXPECT_EQ(lit(img.copy(0, dy, 58, 57), 19), (state & 2) != 0) << name.toStdString();
            EXPECT_EQ(lit(img.copy(0, dy, 58, 57), 39), (state & 1) != 0) << name.toStdString();
        }
    }
}

// The film's pointer turns as the rotary drag does: from 35 degrees past
// straight down on the left through 290 degrees; it stays on the skirt and
// leaves the cap, where the value text stands, dark.
TEST_F(BundlePicturesTest, KnobPointerFollowsTheDragSweepAndLeavesTheCapClear)
{
    const QImage film = x_VAZ8Knobfilm26prc::VAZ8Knobfilm26prc().convertToFormat(QImage::Format_ARGB32);
    // Samples a point in polar form around the centre of a frame, 39, 39 in its 78-pixel cell.
    // Rows count downward, so angles grow clockwise from the right and 90 degrees is straight
    // down.
    auto bright = [&film](int frame, double degrees, double radius) {
        const double a = qDegreesToRadians(degrees);
        const int x = 78 * frame + 39 + int(std::lround(radius * std::cos(a)));
        const int y = 39 + int(std::lround(radius * std::sin(a)));
        return qGray(film.pixel(x, y)) > 160;
    };
    for (int frame : {0, 25, 50, 75, 100}) {
        // 125 is 90 plus the 35 degrees past straight down. Frame 50 gives 270, straight up, and
        // frame 100 gives 415, the same as 55, at the lower right.
        const double pointer = 125.0 + 290.0 * frame / 100.0;
        EXPECT_TRUE(bright(frame, pointer, 28.5)) << frame;
        // At radius 28.5, 12 degrees is about 6 pixels along the arc, so this and the next check
        // bound the pointer's width as well as its angle.
        EXPECT_FALSE(bright(frame, pointer - 12.0, 28.5)) << frame;
        EXPECT_FALSE(bright(frame, pointer + 12.0, 28.5)) << frame;
        // Walks from the centre out to radius 20 along the pointer's own direction, where a
        // pointer drawn too long would show first.
        for (double r = 0; r <= 20.0; r += 2.0)
            EXPECT_FALSE(bright(frame, pointer, r)) << frame << " at " << r;
    }
}

// Each silver set is drawn unscaled into buttons of one height; a taller
// picture would lose its bottom edge there. The plates are light, so the
// black captions drawn on them read.
TEST_F(BundlePicturesTest, SilverPlatesFitTheHeightOfTheirButtons)
{
    const std::pair<const char *, int> cases[] = {
        {"ButtSlvL.png", 15},   {"ButtSlvR.png", 15},   {"ButtSlvL18.png", 18},   {"ButtSlvR18.png", 18},
        {"msButtSlvL.png", 16}, {"msButtSlvR.png", 16}, {"msButtSlvL18.png", 18}, {"msButtSlvR18.png", 18},
    };
    for (const auto &[file, height] : cases) {
        const QImage img = BundlePictures::picture(file).convertToFormat(QImage::Format_ARGB32);
        // An exact height, unlike the lower bounds above, because a plate that is too tall fails
        // here as well.
        EXPECT_EQ(img.height(), height) << file;
        // One pixel near the left edge at half height stands for the plate, row 7 for a height of
        // 15.
        EXPECT_GT(qGray(img.pixel(5, height / 2)), 110) << file;
    }
}
