/*
 * Checks the section rectangles, zoom rule, caption rows, section lists and composed face pictures
 * of the panel without opening a window. Most tests write the arrangement flag or zoom into the
 * shared PanelLayout, call a fill or a face builder, and read the result back from the layout
 * arrays, the getters or PanelPictures. The order matters: the flag is set first, because the fill
 * and the program face are built for the arrangement it names. The face tests also go through the
 * cache of drawings, which decides whether a face is dropped after use.
 */
#include <gtest/gtest.h>

#include "base/ui/ArtCache.h"
#include "base/ui/BundlePictures.h"
#include "model/Group_Voice_Module.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "model/SectionLists.h"
#include "widgets/ui/Graph_Module.h"
#include "widgets/ui/PanelPictures.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

namespace G = Group_Voice_Module;

namespace
{
// The fixture has no SetUp that resets the shared layout or pictures, so a test has to set the
// arrangement, zoom and fills it depends on instead of counting on defaults.
class Geometry : public ::testing::Test
{
};
} // namespace

TEST_F(Geometry, EverySectionLiesWhereTheLayoutTableSays)
{
    // Sizes are common to both arrangements; vl and vt are the vertical left and top, hl and ht
    // the horizontal ones. Kinds 1 to 8 keep their place. Kinds 9 to 14 shift by 3354 right and
    // 592 up, so kind 13 goes from 2474, 996 to 5828, 404.
    struct Row {
        int kind;
        float w, h, vl, vt, hl, ht;
    } rows[] = {
        {1, 296, 572, 32, 32, 32, 32},        {2, 296, 572, 364, 32, 364, 32},
        {3, 478, 572, 696, 32, 696, 32},      {4, 542, 346, 1210, 32, 1210, 32},
        {5, 542, 346, 1760, 32, 1760, 32},    {6, 1040, 346, 2310, 32, 2310, 32},
        {7, 336, 188, 1210, 416, 1210, 416},  {8, 1796, 188, 1554, 416, 1554, 416},
        {9, 628, 572, 32, 624, 3386, 32},     {10, 472, 352, 2474, 624, 5828, 32},
        {11, 892, 572, 696, 624, 4050, 32},   {12, 814, 572, 1624, 624, 4978, 32},
        {13, 472, 199, 2474, 996, 5828, 404}, {14, 658, 572, 2982, 624, 6336, 32},
    };
    for (const bool horizontal : {false, true}) {
        PanelLayout::current().is_HOR = horizontal;
        // Runs after is_HOR is set, since this fill picks the positions by that flag. The stack
        // fill is separate and is needed for the kinds from 20 on.
        G::set_Group_LTWH();
        G::set_STK_Group_HOR();
        for (const Row &r : rows) {
            SCOPED_TRACE(std::to_string(r.kind) + (horizontal ? " horizontal" : " vertical"));
            EXPECT_EQ(PanelLayout::current().GR_W[r.kind], r.w);
            EXPECT_EQ(PanelLayout::current().GR_H[r.kind], r.h);
            EXPECT_EQ(PanelLayout::current().GR_L[r.kind], horizontal ? r.hl : r.vl);
            EXPECT_EQ(PanelLayout::current().GR_T[r.kind], horizontal ? r.ht : r.vt);
        }
        // The stack sections are the same in both arrangements; 23 follows the program sections.
        const float stack[][5] = {{20, 32, 32, 920, 346},
                                  {21, 32, 416, 336, 188},
                                  {22, 376, 416, 1790, 188},
                                  {23, 1528, 32, 638, 346},
                                  {24, 988, 32, 504, 346}};
        // The kind number shares a float row with the measures, so it is cast back before it
        // serves as an index.
        for (const auto &s : stack) {
            const int k = int(s[0]);
            EXPECT_EQ(PanelLayout::current().GR_L[k], s[1]) << k;
            EXPECT_EQ(PanelLayout::current().GR_T[k], s[2]) << k;
            EXPECT_EQ(PanelLayout::current().GR_W[k], s[3]) << k;
            EXPECT_EQ(PanelLayout::current().GR_H[k], s[4]) << k;
        }
        // Kinds that no fill writes stay empty.
        for (const int k : {0, 15, 16, 19, 25, 30})
            EXPECT_EQ(PanelLayout::current().GR_L[k] + PanelLayout::current().GR_T[k] +
                          PanelLayout::current().GR_W[k] + PanelLayout::current().GR_H[k],
                      0.0f)
                << k;
    }
}

TEST_F(Geometry, ScaledRectanglesAreProductsWithoutRounding)
{
    // Zooms of 0.5 and 0.75 are exact in binary, so plain equality holds: the height of kind 13 is
    // 199 * 0.5 = 99.5 and the horizontal left of kind 9 is 3386 * 0.75 = 2539.5. A getter that
    // rounded would fail on these two. Kinds without a section, -1 among them, are expected to
    // give 0.
    struct Case {
        bool horizontal;
        float zoom;
        float (*get)(qint64);
        qint64 kind;
        float expected;
    } cases[] = {
        {false, 0.5f, &G::sec_left, 14, 1491.0f}, {false, 0.5f, &G::sec_top, 13, 498.0f},
        {false, 0.5f, &G::sec_width, 8, 898.0f},  {false, 0.5f, &G::sec_height, 13, 99.5f},
        {true, 0.75f, &G::sec_left, 9, 2539.5f},  {true, 0.75f, &G::sec_left, 14, 4752.0f},
        {true, 0.75f, &G::sec_top, 13, 303.0f},   {true, 0.75f, &G::sec_left, 15, 0.0f},
        {true, 0.75f, &G::sec_width, 0, 0.0f},    {true, 0.75f, &G::sec_left, 31, 0.0f},
        {true, 0.75f, &G::sec_left, -1, 0.0f},
    };
    for (const Case &c : cases) {
        PanelLayout::current().is_HOR = c.horizontal;
        PanelLayout::current().ScaleED = c.zoom;
        G::set_Group_LTWH();
        EXPECT_EQ(c.get(c.kind), c.expected) << c.kind;
    }
}

TEST_F(Geometry, ZoomAloneLeavesTheArraysAndTheLayoutMovesOnlyTheSecondHalf)
{
    G::set_Group_VER();
    G::set_STK_Group_HOR();
    // Declared without a reference, so these are copies taken before the changes below; a
    // reference would compare the arrays with themselves and could not show a move.
    const auto left = PanelLayout::current().GR_L;
    const auto top = PanelLayout::current().GR_T;
    PanelLayout::current().ScaleED = 0.83f;
    EXPECT_EQ(PanelLayout::current().GR_L, left);
    // 0.83 has no exact binary form, hence the tolerant comparison here. The array still holds the
    // unscaled 2982, and the getter applies the zoom when it is asked.
    EXPECT_FLOAT_EQ(G::sec_left(14), 2982.0f * 0.83f);
    G::set_Group_HOR();
    for (int k = 0; k < G::KindCount; ++k) {
        // Either coordinate may show the move: kind 9 goes from 32, 624 to 3386, 32. The remaining
        // kinds, including the stack sections from 20 on, must keep both values when the program
        // arrangement is refilled.
        const bool moves = k >= 9 && k <= 14;
        EXPECT_EQ(PanelLayout::current().GR_L[k] != left[k] || PanelLayout::current().GR_T[k] != top[k],
                  moves)
            << k;
    }
}

TEST_F(Geometry, AStoredZoomIsTakenOnlyInsideTheZoomRange)
{
    // Both ends of 0.5 to 1.0 are accepted. A value outside is replaced by 0.5 and not clamped to
    // the nearer end, so 1.01 gives 0.5 and not 1.0. NaN compares false with everything, so a
    // rewritten range test must still send it to 0.5.
    const std::pair<double, float> cases[] = {
        {0.0, 0.5f},  {0.5, 0.5f},  {0.75, 0.75f},
        {1.0, 1.0f},  {0.49, 0.5f}, {1.01, 0.5f},
        {-1.0, 0.5f}, {3.0, 0.5f},  {std::numeric_limits<double>::quiet_NaN(), 0.5f},
    };
    for (const auto &[stored, zoom] : cases)
        EXPECT_EQ(G::acceptedZoom(stored), zoom) << stored;
}

TEST_F(Geometry, FacesHaveTheExtentOfThePanelInEachLayout)
{
    PanelLayout::current().is_HOR = false;
    Graph_Module::set_Surface();
    // The face ends where section 14 ends: 2982 + 658 = 3640 across and 624 + 572 = 1196 down. In
    // the horizontal arrangement the same sum gives 6336 + 658 = 6994 and 32 + 572 = 604.
    EXPECT_EQ(PanelPictures::current().Back_Grd.size(), QSize(3640, 1196));
    Graph_Module::set_Stack_Surface();
    const QImage stack = PanelPictures::current().Back_Stk_Grd;
    PanelLayout::current().is_HOR = true;
    Graph_Module::set_Surface();
    EXPECT_EQ(PanelPictures::current().Back_Grd.size(), QSize(6994, 604));
    PanelLayout::current().is_HOR = false;
    Graph_Module::set_Surface();
    EXPECT_EQ(PanelPictures::current().Back_Grd.width(), 3640);
    // A QImage copy shares its cache key until one side is modified, so equal keys mean that
    // rebuilding the program face twice neither replaced nor repainted the stack face.
    EXPECT_EQ(PanelPictures::current().Back_Stk_Grd.cacheKey(), stack.cacheKey());
    EXPECT_EQ(stack.size(), QSize(2134 + 38, 572 + 32));
}

// The faces show the drawn pages at their places, and no page is kept once
// it is in its face.
TEST_F(Geometry, FacesShowTheDrawnPagesAtTheirPlacesAndKeepNoPage)
{
    // Builds the expected face independently: the background colour first, then each page unscaled
    // at its corner. Comparing whole images therefore also covers the margins and gaps that no
    // page reaches.
    auto composed = [](QSize size, const QVector<QPair<QPoint, QString>> &pages) {
        QImage expected(size, QImage::Format_ARGB32_Premultiplied);
        expected.fill(ModelSelect::back_edit_color());
        QPainter g(&expected);
        for (const auto &[at, name] : pages)
            g.drawImage(at, BundlePictures::drawn(name));
        return expected;
    };
    const QString first = QStringLiteral("ob_page1.png");
    for (const bool horizontal : {true, false}) {
        PanelLayout::current().is_HOR = horizontal;
        Graph_Module::set_Surface();
        const QImage expected =
            horizontal
                ? composed(PanelPictures::current().Back_Grd.size(),
                           {{QPoint(32, 32), first}, {QPoint(3386, 32), QStringLiteral("ob_page2A.png")}})
                : composed(PanelPictures::current().Back_Grd.size(),
                           {{QPoint(32, 32), first}, {QPoint(32, 624), QStringLiteral("ob_page2B.png")}});
        // The second page sits at the corner of section 9, which is 3386, 32 when horizontal and
        // 32, 624 when vertical, so a change to the layout table must be matched by the pages'
        // places.
        EXPECT_EQ(PanelPictures::current().Back_Grd, expected) << (horizontal ? "horizontal" : "vertical");
    }
    Graph_Module::set_Stack_Surface();
    EXPECT_EQ(PanelPictures::current().Back_Stk_Grd,
              composed(QSize(2134 + 38, 572 + 32), {{QPoint(32, 32), QStringLiteral("ob_page_stack.png")}}));
    for (const char *page : {"ob_page1.png", "ob_page2A.png", "ob_page2B.png", "ob_page_stack.png"})
        EXPECT_FALSE(BundlePictures::isKept(QLatin1String(page))) << page;
}

// A face whose pages are in the cache of drawings is let go once the
// sections have drawn from it and made again, the same, when asked for; one
// whose pages would have to be drawn again is kept.
TEST_F(Geometry, AFaceIsLetGoOnlyWhenItsPagesCanBeHadAgainWithoutDrawing)
{
    QTemporaryDir cache;
    for (const bool cached : {true, false}) {
        SCOPED_TRACE(cached ? "cached" : "no cache");
        // Named so that it lasts to the end of this pass; a temporary would be destroyed before
        // the first face is made.
        const ArtCache::Folder in(cached ? cache.path() : QString());
        for (const bool horizontal : {true, false}) {
            PanelLayout::current().is_HOR = horizontal;
            Graph_Module::set_Surface();
            Graph_Module::set_Stack_Surface();
            // These local copies keep the pixels alive after the shared pictures are let go, which
            // gives the comparison at the end something to compare with.
            const QImage program = Graph_Module::programFace();
            const QImage stack = Graph_Module::stackFace();
            ASSERT_FALSE(program.isNull());
            ASSERT_FALSE(stack.isNull());
            if (cached) {
                // Waits with the event loop running, as the release may come after the face calls
                // have returned. The wait gives up after a timeout, and the expectation then
                // fails.
                EXPECT_TRUE(QTest::qWaitFor([] {
                    return PanelPictures::current().Back_Grd.isNull() &&
                           PanelPictures::current().Back_Stk_Grd.isNull();
                }));
            } else {
                QCoreApplication::processEvents();
                // Keys are compared here and not pixels: a face that was dropped and painted again
                // would look equal but carry another key.
                EXPECT_EQ(PanelPictures::current().Back_Grd.cacheKey(), program.cacheKey());
                EXPECT_EQ(PanelPictures::current().Back_Stk_Grd.cacheKey(), stack.cacheKey());
            }
            // Compared by content, because a face made again is a new image with a new key.
            EXPECT_EQ(Graph_Module::programFace(), program);
            EXPECT_EQ(Graph_Module::stackFace(), stack);
        }
    }
}

// The switch between the arrangements takes its pages from the cache of
// drawings: stand-ins planted there are what the faces show.
TEST_F(Geometry, TheArrangementSwitchTakesItsPagesFromTheCacheOfDrawings)
{
    QTemporaryDir cache;
    const ArtCache::Folder in(cache.path());
    const BundlePictures::FreshPictures fresh;
    const struct {
        const char *page;
        QRgb colour;
    } standIns[] = {
        {"ob_page1.png", 0xff102030}, {"ob_page2A.png", 0xff405060}, {"ob_page2B.png", 0xff708090}};
    for (const auto &s : standIns) {
        QImage plain(BundlePictures::sizeOnce(QLatin1String(s.page)), QImage::Format_ARGB32_Premultiplied);
        plain.fill(s.colour);
        ASSERT_TRUE(ArtCache::store(QLatin1String(s.page), 1, plain));
    }
    // Horizontal comes twice so that the switch is tried in both directions, including the return
    // to an arrangement already shown.
    for (const bool horizontal : {true, false, true}) {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        PanelLayout::current().is_HOR = horizontal;
        Graph_Module::set_Surface();
        const QImage &face = PanelPictures::current().Back_Grd;
        EXPECT_EQ(face.pixel(40, 40), 0xff102030u);
        const QPoint second = horizontal ? QPoint(3386 + 8, 40) : QPoint(40, 624 + 8);
        EXPECT_EQ(face.pixel(second), horizontal ? 0xff405060u : 0xff708090u);
    }
}

TEST_F(Geometry, CaptionRowsOfThePanelParameters)
{
    // The row depends on the section as well as the parameter: 7 has row 28 in section 4 but row
    // 98 in section 12.
    struct Case {
        qint64 par, section, row;
    } cases[] = {
        {7, 4, 28},    {7, 12, 98},    {519, 4, 28},  {519, 5, 98},   {534, 5, 27},   {73, 1, 0},
        {1024, 1, 0},  {2041, 8, 52},  {2010, 7, 0},  {2512, 1, 0},   {2000, 1, 1},   {2004, 1, 5},
        {3, 2, 14},    {74, 2, 13},    {29, 3, 15},   {38, 3, 26},    {13, 4, 31},    {24, 5, 102},
        {59, 5, 33},   {60, 6, 39},    {67, 6, 42},   {2030, 8, 113}, {2037, 8, 120}, {80, 9, 53},
        {87, 9, 113},  {91, 9, 117},   {15, 10, 103}, {18, 10, 106},  {27, 11, 69},   {128, 11, 83},
        {92, 11, 82},  {4, 12, 92},    {123, 12, 93}, {93, 12, 101},  {75, 13, 107},  {76, 13, 108},
        {77, 14, 111}, {122, 14, 112}, {5, 4, 0},     {71, 2, 0},     {129, 14, 0},   {135, 14, 0},
        {5001, 12, 0}, {1023, 14, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Graph_Module::get_Label_top(c.par, c.section), c.row) << c.par << " in " << c.section;
}

TEST_F(Geometry, DrawingHelpersPlaceWhatTheyDraw)
{
    // Tiles at x 0, 100, 200 for a width of 200; two for 199.
    for (const auto &[w, tiles] : {std::pair{200, 3}, std::pair{199, 2}}) {
        Graph_Module::MakeGrayBack();
        QImage canvas(400, 50, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::black);
        QPainter g(&canvas);
        Graph_Module::MakeBackGroundGray(g, w, 0);
        g.end();
        int grey = 0;
        // Samples the middle of each 100-pixel step, at 50, 150, 250 and 350. Width 200 greys the
        // first three, as a tile may start exactly at the width; 199 greys two.
        for (int x = 50; x < 400; x += 100)
            grey += canvas.pixelColor(x, 10) == QColor::fromRgb(0x959595);
        EXPECT_EQ(grey, tiles) << w;
    }
    PanelLayout::current().ScaleED = 0.75f;
    QImage pic(40, 20, QImage::Format_ARGB32_Premultiplied);
    pic.fill(Qt::white);
    QImage canvas(200, 200, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::black);
    QPainter g(&canvas);
    // Position and size both scale: 100, 140 becomes 75, 105 and the 40 by 20 picture becomes 30
    // by 15. It covers x 75 to 104 and y 105 to 119, so the checks take its first and last pixels
    // and the first ones beyond.
    Graph_Module::ScalePic(g, pic, 100, 140);
    g.end();
    EXPECT_EQ(canvas.pixelColor(75, 105), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(104, 119), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(105, 105), QColor(Qt::black));
    EXPECT_EQ(canvas.pixelColor(75, 120), QColor(Qt::black));
}

TEST_F(Geometry, SectionListsOfBothLayers)
{
    struct Case {
        qint64 kind, layer;
        QVector<qint64> list;
    } cases[] = {
        {7, 1, {2010, 2012}},
        {12, 1, {516, 5512, 520, 522, 523, 609, 610, 611, 608, 612, 613, 635, 605, 5513}},
        {1, 1, {585, 2515, 2514, 2516, 2513, 2512}},
        {10, 0, {15, 16, 17, 18, 131}},
        {9, 0, {80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91}},
        {15, 0, {}},
        {16, 0, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SectionLists::listFor(c.kind, c.layer), c.list) << c.kind;
    // Every byte 1..135 outside the name, category and kept bytes is listed exactly once.
    QVector<int> seen(512, 0);
    // Layer 0 alone is counted. Lists can hold indexes of 512 and above, such as 2010 in section
    // 7, which would run past the end of the counters without the test below.
    for (qint64 k = 1; k <= 14; ++k)
        for (const qint64 index : SectionLists::listFor(k, 0))
            if (index < 512)
                ++seen[int(index)];
    for (int b = 0; b < 512; ++b) {
        // Leaves 111 bytes: 135 less the 20 from 102 to 121 and the 4 from 124 to 127. Bytes 122
        // and 123 between those gaps are listed, while 0 and everything from 136 up must stay at
        // zero.
        const bool listed = b >= 1 && b <= 135 && !(b >= 102 && b <= 121) && !(b >= 124 && b <= 127);
        EXPECT_EQ(seen[b], listed ? 1 : 0) << b;
    }
}
