/*
 * Checks what the painters draw for the panel controls by comparing buffers and stamped panels
 * pixel for pixel, and saves sample pictures. setZoom() comes first: it sets the editor zoom and
 * draws the section face. add() then creates a control in table, where the ParV hook finds it, and
 * its set-up reads that zoom. After that imageCopy() takes a control's own buffer, while stamp()
 * and stampAt() draw controls over the face. Face and zoom live in shared current() objects and
 * last until setZoom() replaces them.
 */
#include <gtest/gtest.h>

#include "app/CoreWiring.h"
#include "app/ui/Wiring.h"
#include "base/ui/BundlePictures.h"
#include "common/TestOutput.h"
#include "library/Libraries.h"
#include "model/CwkVirCont.h"
#include "model/Group_Voice_Module.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "widgets/ui/CwkVirContPainter.h"
#include "widgets/ui/PanelPictures.h"

#include <QLinearGradient>
#include <QPainter>

#include <map>
#include <memory>

namespace
{

using K = CwkVirCont;
// The GrpBUFF slot that setZoom() fills and the section add() gives its controls; the two must
// agree for a control to find its background.
constexpr qint64 FaceSection = 5;

// A small parameter table and section face, as the panels provide them.
class PanelPaintTest : public ::testing::Test
{
  protected:
    Libraries libraries;
    // Owns the controls. Clearing it, or a second add() on the same index, destroys the old
    // control and leaves references to it dangling.
    std::map<qint64, std::unique_ptr<CwkVirCont>> table;

    void SetUp() override
    {
        // Nothing of the editor: every service a test needs is a recorder.
        CoreWiring::joinFloors(libraries);
        Wiring::installControls();
        auto &h = CwkVirCont::hooks();
        // A lookup for an index not yet added gives null, which can happen while a panel is still
        // being built one control at a time.
        h.ParV = [this](qint64 index) -> CwkVirCont * {
            auto it = table.find(index);
            return it == table.end() ? nullptr : it->second.get();
        };
        h.SndValDes = [](qint64, qint64 v) { return QString::number(v); };
        h.ScaleED = [] { return PanelLayout::current().ScaleED; };
    }
    void TearDown() override { CoreWiring::joinFloors(libraries); }

    void setZoom(float zoom)
    {
        PanelLayout::current().ScaleED = zoom;
        QImage face(int(600 * zoom), int(460 * zoom), QImage::Format_ARGB32_Premultiplied);
        QPainter p(&face);
        // The gradient and the lines every 4 pixels make the face change from top to bottom, so a
        // background cut at the wrong height shows up in a comparison.
        QLinearGradient g(0, 0, 0, face.height());
        g.setColorAt(0, QColor(0x2A2A2A));
        g.setColorAt(1, QColor(0x1C1C1C));
        p.fillRect(face.rect(), g);
        p.setPen(QColor(0x3A3A3A));
        for (int y = 0; y < face.height(); y += 4)
            p.drawLine(0, y, face.width(), y);
        PanelPictures::current().GrpBUFF[FaceSection] = face;
    }

    CwkVirCont &add(qint64 index, qint64 kind, qint64 left, qint64 top, qint64 w, qint64 h, qint64 min,
                    qint64 max, qint64 value)
    {
        auto &slot = table[index];
        slot = std::make_unique<CwkVirCont>();
        slot->InitializeMe(index, FaceSection, QStringLiteral("X"), left, top, w, h, min, max, kind, 0,
                           index);
        slot->setValue(value, false);
        return *slot;
    }

    QImage stamp(const std::vector<CwkVirCont *> &controls)
    {
        QImage out = PanelPictures::current().GrpBUFF[FaceSection].copy();
        QPainter g(&out);
        g.setRenderHint(QPainter::Antialiasing);
        g.setRenderHint(QPainter::TextAntialiasing);
        for (CwkVirCont *c : controls)
            CwkVirContPainter::GetImage(*c, g);
        return out;
    }

    // A deep copy, so a snapshot keeps its pixels when the control repaints later.
    QImage imageCopy(CwkVirCont &c) { return CwkVirContPainter::imageOf(c).copy(); }
};

// Six pictures come out, such as panel-controls-75-low.png. The test asserts only that each one
// saves; their pixels are not compared.
TEST_F(PanelPaintTest, EveryKindRendersAtTwoZoomsAndTwoValues)
{
    struct Values {
        // The second knob covers -64..63 and takes the knob value less 64: 0 gives -64 and 100
        // gives 36.
        qint64 knob, label, push, numbered, dbl, lfo, pole, left, right, wave;
        const char *name;
    } sets[] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "low"},
        {100, 7, 1, 15, 3, 4, 5, 1, 1, 6, "high"},
    };
    for (float zoom : {1.0f, 0.75f, 0.5f}) {
        for (const Values &v : sets) {
            setZoom(zoom);
            table.clear();
            std::vector<CwkVirCont *> all = {
                &add(40, K::Knob, 10, 10, 0, 0, 0, 127, v.knob),
                &add(41, K::Knob, 130, 10, 0, 0, -64, 63, v.knob - 64),
                &add(90, K::ValueLabel, 260, 0, 116, 34, 0, 12, v.label),
                &add(30, K::PushSwitch, 400, 20, 0, 0, 0, 1, v.push),
            };
            // Added at 0 and given its value afterwards, because add() already calls setValue()
            // and is_swLab has to be on when the final value is painted.
            CwkVirCont &numbered = add(2023, K::PushSwitch, 480, 20, 0, 0, 0, 15, 0);
            numbered.is_swLab = true;
            numbered.setValue(v.numbered, false);
            all.push_back(&numbered);
            all.push_back(&add(82, K::DoubleSwitch, 10, 150, 132, 58, 0, 3, v.dbl));
            all.push_back(&add(50, K::LfoShapeSelector, 160, 150, 58, 282, 0, 4, v.lfo));
            all.push_back(&add(60, K::PoleSwitch, 240, 150, 0, 0, 0, 5, v.pole));
            all.push_back(&add(68, K::HalfSwitchLeft, 310, 150, 27, 54, 0, 1, v.left));
            all.push_back(&add(69, K::HalfSwitchRight, 337, 150, 27, 54, 0, 1, v.right));
            all.push_back(&add(5, K::WaveformSelector, 380, 150, 132, 58, 0, 6, v.wave));
            const QImage out = stamp(all);
            const QString name = QStringLiteral("panel-controls-%1-%2.png").arg(int(zoom * 100)).arg(v.name);
            ASSERT_TRUE(out.save(testOutputPath(name)));
        }
    }
}

TEST_F(PanelPaintTest, KnobShowsTheFrameOfItsValueOverAFreshBackground)
{
    setZoom(1.0f);
    CwkVirCont &knob = add(40, K::Knob, 10, 10, 0, 0, 0, 127, 0);
    knob.setValue(127, false);
    const QImage onlyLast = stamp({&knob});
    knob.setValue(0, false);
    QImage twice = PanelPictures::current().GrpBUFF[FaceSection].copy();
    {
        QPainter g(&twice);
        CwkVirContPainter::GetImage(knob, g);
        knob.setValue(127, false);
        CwkVirContPainter::GetImage(knob, g);
    }
    // The stamped background erases the first frame and its text.
    EXPECT_EQ(twice, onlyLast);
    EXPECT_EQ(knob.KnobIndex, 100);
}

TEST_F(PanelPaintTest, KnobAndLabelKeepOnlyTheBackgroundInTheirBuffer)
{
    setZoom(1.0f);
    CwkVirCont &knob = add(40, K::Knob, 10, 10, 0, 0, 0, 127, 90);
    CwkVirCont &label = add(90, K::ValueLabel, 200, 0, 116, 34, 0, 12, 5);
    const QImage &face = PanelPictures::current().GrpBUFF[FaceSection];
    // At 90 the knob is on frame 70, yet its buffer equals the bare face: frame and text are added
    // only when GetImage() stamps the control.
    EXPECT_EQ(imageCopy(knob), face.copy(10, 10, 116, 122));
    // The label was added with top 0, and its box sits 40 lower.
    EXPECT_EQ(imageCopy(label), face.copy(200, 40, 116, 34));
}

TEST_F(PanelPaintTest, HalfSwitchPairPaintsBothValuesIntoTheLeftImage)
{
    setZoom(1.0f);
    CwkVirCont &mod = add(9, K::HalfSwitchLeft, 0, 0, 27, 54, 0, 1, 0);
    CwkVirCont &right = add(12, K::HalfSwitchRight, 27, 0, 27, 54, 0, 1, 0);
    // The base is taken by value, so the caller's image stays as it was and calls can be nested to
    // stack one picture on another.
    auto withPicture = [](QImage base, const char *name) {
        QPainter p(&base);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QPointF(0, 0), BundlePictures::picture(QString::fromLatin1(name)));
        return base;
    };
    const QImage &face = PanelPictures::current().GrpBUFF[FaceSection];
    const QImage rightBefore = imageCopy(right);

    // Left on, right off is the third picture, drawn by whichever half repaints.
    mod.xValue = 1;
    // Writing xValue directly skips the repaint that setValue() does, so this buffer still holds
    // what was painted before the left half went on.
    const QImage leftBefore = imageCopy(mod);
    // The value does not change, but setValue() repaints all the same. The right half draws over
    // what the left image already holds, so the expected picture starts from leftBefore.
    right.setValue(0, false);
    EXPECT_EQ(imageCopy(mod), withPicture(leftBefore, "OB_RB_Sw_2.png"));
    EXPECT_EQ(imageCopy(right), rightBefore) << "the right half never draws into its own image";
    // The left half lays a fresh background first, so here the expected picture starts from the
    // face, 54 wide to hold both caps.
    mod.setValue(1, false);
    EXPECT_EQ(imageCopy(mod), withPicture(face.copy(0, 0, 54, 54), "OB_RB_Sw_2.png"));

    // Pressing the right half shows the pressed form in the left image.
    right.DownOn = true;
    // Both halves on selects picture 3, and DownOn its pressed form. It lands on top of picture 2
    // because the right half does not clear the image.
    right.setValue(1, false);
    EXPECT_EQ(imageCopy(mod),
              withPicture(withPicture(face.copy(0, 0, 54, 54), "OB_RB_Sw_2.png"), "OB_RB_Sw_3_down.png"));
    right.DownOn = false;

    // Stamping the right half stamps its partner.
    EXPECT_EQ(stamp({&right}), stamp({&mod}));

    // A pair with a value outside 0..1 draws nothing over the background.
    mod.xValue = 2;
    // The 2 was written straight into xValue because setValue() would have clamped it to 1.
    mod.Paint();
    EXPECT_EQ(imageCopy(mod), face.copy(0, 0, 54, 54));
}

TEST_F(PanelPaintTest, ValuesOutsideAPaintersTableLeaveTheBackground)
{
    setZoom(1.0f);
    const QImage &face = PanelPictures::current().GrpBUFF[FaceSection];
    struct Case {
        qint64 kind, w, h, value;
    } cases[] = {
        {K::WaveformSelector, 132, 58, 7},
        {K::WaveformSelector, 132, 58, -1},
        {K::DoubleSwitch, 132, 58, 4},
        {K::LfoShapeSelector, 58, 282, -1},
    };
    for (const Case &k : cases) {
        // The range -1..9 is wide enough that setValue() does not clamp the tested value away.
        // Index 300 is reused, so each pass destroys the control of the one before.
        CwkVirCont &c = add(300, k.kind, 20, 30, k.w, k.h, -1, 9, 0);
        c.setValue(k.value, false);
        EXPECT_EQ(imageCopy(c), face.copy(20, 30, int(c.Width), int(c.Height))) << k.kind << " " << k.value;
    }
}

TEST_F(PanelPaintTest, PoleSwitchShowsTheStateOfItsValue)
{
    setZoom(1.0f);
    CwkVirCont &pole = add(60, K::PoleSwitch, 0, 0, 0, 0, 0, 5, 1);
    // The looks are compared with each other, not with stored pictures, so the test depends on
    // which states differ and not on the artwork.
    std::map<qint64, QImage> looks;
    for (qint64 v = 0; v <= 5; ++v) {
        pole.setValue(v, false);
        looks[v] = imageCopy(pole);
    }
    // 1, 2 and 3 all show state 0; 0, 4 and 5 each have a state of their own.
    EXPECT_EQ(looks[1], looks[2]);
    EXPECT_EQ(looks[1], looks[3]);
    EXPECT_NE(looks[0], looks[1]);
    EXPECT_NE(looks[4], looks[5]);
    EXPECT_NE(looks[4], looks[1]);
}

TEST_F(PanelPaintTest, PatchMakerControlTakesItsBackgroundFromTheWindowFace)
{
    CwkVirCont bpm;
    // Both parent offsets are set before set-up, as nothing in this test repaints the control
    // afterwards.
    bpm.ParentLeft = 92;
    bpm.ParentTop = 28;
    bpm.InitializeMeWithScale(81, 88, QStringLiteral("BPM"), 0, 0, 0, 0, 0, 255, K::Knob, 0, 81, 0.5f);
    EXPECT_EQ(bpm.Width, 58);
    EXPECT_EQ(bpm.Height, 61);
    const QImage face = BundlePictures::picture(QStringLiteral("OB_PM.png"));
    // The background starts at x 92, which is ParentLeft, and at y 16, which is 12 above
    // ParentTop. The conversion is needed because QImage equality also compares the pixel format.
    EXPECT_EQ(imageCopy(bpm), face.copy(92, 16, 58, 61).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

TEST_F(PanelPaintTest, ReservedEntryIsNeverStamped)
{
    setZoom(1.0f);
    CwkVirCont name;
    name.Reserved(102, 100, QStringLiteral("Name Char 1"), 32, 126);
    EXPECT_EQ(stamp({&name}), PanelPictures::current().GrpBUFF[FaceSection]);
}

TEST_F(PanelPaintTest, PressedLookShowsWhileThePressLasts)
{
    setZoom(1.0f);
    CwkVirCont &sw = add(30, K::PushSwitch, 0, 0, 0, 0, 0, 1, 0);
    // Taken before the press, to show later that the release brings back exactly this look.
    const QImage up = imageCopy(sw);
    sw.MouseDown(5, 5);
    sw.Paint(); // what the section does after an accepted press
    EXPECT_NE(imageCopy(sw), up);
    sw.MouseUp(5, 5);
    sw.Paint();
    EXPECT_EQ(imageCopy(sw), up);
}

} // namespace

namespace
{
// Everything stamped over the face, on a surface of the given device pixel ratio.
QImage stampAt(const std::vector<CwkVirCont *> &controls, int ratio)
{
    const QImage &face = PanelPictures::current().GrpBUFF[FaceSection];
    // The face holds one pixel per logical unit, 600 x 460 at zoom 1, so at ratio 2 it is
    // stretched over 1200 x 920. The ratio is set before the painter opens, so that controls are
    // placed in logical units.
    QImage out(face.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(ratio);
    QPainter g(&out);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.setRenderHint(QPainter::TextAntialiasing);
    g.drawImage(QRectF(QPointF(0, 0), QSizeF(face.size())), face);
    for (CwkVirCont *c : controls)
        CwkVirContPainter::GetImage(*c, g);
    return out;
}

// True when some 2 x 2 block of img holds differing pixels: the picture was
// drawn at its resolution, not doubled from a smaller one.
bool hasFinerDetail(const QImage &img)
{
    // Steps by whole blocks on even coordinates, since doubling a picture turns each source pixel
    // into one such block of equal pixels. An odd last row or column is left out.
    for (int y = 0; y + 1 < img.height(); y += 2)
        for (int x = 0; x + 1 < img.width(); x += 2) {
            const QRgb p = img.pixel(x, y);
            if (img.pixel(x + 1, y) != p || img.pixel(x, y + 1) != p || img.pixel(x + 1, y + 1) != p)
                return true;
        }
    return false;
}
} // namespace

// On a screen of ratio 2 a control's buffer holds two device pixels a pixel
// each way and its switch caps are drawn at that resolution, so they are
// sharp rather than scaled up. Rendered at both zooms and both ratios.
TEST_F(PanelPaintTest, ControlsAreDrawnAtTheScreensPixelRatio)
{
    for (int ratio : {1, 2}) {
        // Set before add(), so that the buffers are made at this ratio. Captured by value, as the
        // hook stays in place after this pass of the loop.
        CwkVirCont::hooks().DevicePixelRatio = [ratio] { return double(ratio); };
        for (float zoom : {1.0f, 0.5f}) {
            setZoom(zoom);
            table.clear();
            std::vector<CwkVirCont *> all = {
                &add(40, K::Knob, 10, 10, 0, 0, 0, 127, 64),
                &add(41, K::Knob, 130, 10, 0, 0, -64, 63, -20),
                &add(90, K::ValueLabel, 260, 0, 116, 34, 0, 12, 7),
                &add(30, K::PushSwitch, 400, 20, 0, 0, 0, 1, 1),
                &add(82, K::DoubleSwitch, 10, 150, 132, 58, 0, 3, 2),
                &add(60, K::PoleSwitch, 240, 150, 0, 0, 0, 5, 4),
                &add(68, K::HalfSwitchLeft, 310, 150, 27, 54, 0, 1, 0),
                &add(69, K::HalfSwitchRight, 337, 150, 27, 54, 0, 1, 1),
                &add(5, K::WaveformSelector, 380, 150, 132, 58, 0, 6, 4),
            };
            CwkVirCont &push = *table[30];
            const QImage buffer = imageCopy(push);
            // The zoomed size is cut to whole pixels before the ratio applies: at zoom 0.5 a 54
            // pixel switch becomes 27, which is 54 device pixels at ratio 2.
            EXPECT_EQ(buffer.size(), QSize(int(push.Width), int(push.Height)) * ratio) << zoom;
            EXPECT_EQ(buffer.devicePixelRatio(), ratio) << zoom;
            if (ratio == 2) {
                EXPECT_TRUE(hasFinerDetail(buffer)) << zoom;
            }
            const QImage out = stampAt(all, ratio);
            const QString name = QStringLiteral("panel-%1-%2x.png").arg(int(zoom * 100)).arg(ratio);
            ASSERT_TRUE(out.save(testOutputPath(name)));
        }
    }
}

// One paint buffer per panel section number, 0 to 100, all empty until a
// section canvas fills its own.
TEST(SectionPaintBuffers, HoldOneEmptySlotPerSectionNumberUntilFilled)
{
    // A separate object rather than current(), whose slot 5 the tests above fill through
    // setZoom().
    const PanelPictures pictures;
    EXPECT_EQ(pictures.GrpBUFF.size(), 101u);
    for (const QImage &slot : pictures.GrpBUFF)
        EXPECT_TRUE(slot.isNull());
}
