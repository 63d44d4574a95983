/*
 * Checks the envelope graphs, the program display and the way a layer panel arranges its sections.
 * The first tests drive a lone graph: a fixture sets the zoom, places the graph and records what
 * it sends through a shared hook, so drawn positions and sent values can be compared directly. The
 * panel tests lay out the whole editor first and then read positions, visibility and parameter
 * numbers from its two layer panels. Zoom, pictures and hooks are shared state, so the zoom has to
 * be set before anything is placed, and the hooks set here are cleared again.
 */
#include "EditorFixture.h"
#include "common/BankEdits.h"

#include "editor/ui/EditViews.h"
#include "model/BankNames.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "model/VAV_Module.h"
#include "model/VAV_Program.h"
#include "widgets/ui/PanelPictures.h"
#include <array>

namespace
{

// One recorded parameter change. The defaulted comparison lets a whole QList of them be checked at
// once, which also proves that nothing extra was sent.
struct Sent {
    qint64 index, nrpn, value;
    bool operator==(const Sent &) const = default;
};

class Envelope : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The hook is shared by all graphs and the lambda holds this fixture, so TearDown must
        // clear it before the fixture goes away.
        EnvClass::SendParamChange() = [this](qint64, qint64 index, qint64, qint64 nrpn, qint64 value, bool) {
            sent.append({index, nrpn, value});
        };
    }
    void TearDown() override { EnvClass::SendParamChange() = nullptr; }

    // A graph at a zoom, placed as its layer panel places it, holding an envelope.
    void make(float zoom, qint64 a, qint64 d, qint64 s, qint64 r)
    {
        // The zoom comes first because the graph is sized and its points are placed for the
        // current zoom.
        PanelLayout::current().ScaleED = zoom;
        graph = std::make_unique<EnvClass>();
        // Parameter indexes and NRPN numbers are given the same values, so a recorded change
        // carries the same number twice, as in {60, 60, 60}. In order they belong to attack,
        // decay, sustain and release.
        graph->InitializePar(60, 62, 64, 66);
        graph->InitializeNR(60, 62, 64, 66);
        graph->setBounds(0, 0, qint64(458 * zoom), qint64(120 * zoom));
        graph->SetValueX(1, a);
        graph->SetValueX(2, d);
        graph->SetValueY(2, s);
        graph->SetValueX(4, r);
    }

    std::unique_ptr<EnvClass> graph;
    QList<Sent> sent;
};

} // namespace

TEST_F(Envelope, PointsLieWhereTheirTimesAndLevelsPutThemAtEachZoom)
{
    // At zoom 1.0 an attack of 255 spans 110 pixels, from 8 to 118, and at 0.5 it spans 55, from 4
    // to 59. Decay is 0, so points 1 and 2 fall on the same x.
    struct Case {
        float zoom;
        std::array<qint64, 5> xs;
        qint64 top, bottom;
    } cases[] = {
        {1.0f, {8, 118, 118, 204, 314}, 7, 112},
        {0.5f, {4, 59, 59, 102, 157}, 3, 56},
    };
    for (const Case &c : cases) {
        make(c.zoom, 255, 0, 127, 255);
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(graph->XX[i], c.xs[i]) << c.zoom << " point " << i;
        EXPECT_EQ(graph->YY[1], c.top) << c.zoom;
        EXPECT_EQ(graph->YY[0], c.bottom) << c.zoom;
    }
}

TEST_F(Envelope, DraggingAHandleSendsItsParameterWithinItsLimits)
{
    for (const float zoom : {0.5f, 1.0f}) {
        make(zoom, 50, 100, 60, 30);
        sent.clear();
        // Attack: ten pixels right sends 60, at every zoom; vertical moves send nothing.
        ASSERT_TRUE(graph->Event_MouseDown(graph->XX[1], graph->YY[1]));
        // A drag counts one value per pixel, not the drawn scale: 50 plus 10 pixels is 60,
        // although 10 pixels at zoom 1.0 cover about 23 values on the drawing.
        graph->Event_MouseDrag(graph->XX[1] + 10, graph->YY[1] - 30);
        EXPECT_EQ(sent, (QList<Sent>{{60, 60, 60}})) << zoom;
        graph->Event_MouseUp();
    }
    make(1.0f, 250, 0, 120, 0);
    sent.clear();
    // Past the time limit it stops at 255 and sends no more while beyond.
    ASSERT_TRUE(graph->Event_MouseDown(graph->XX[1], graph->YY[1]));
    // From 250 both moves would pass the limit, at 270 and 290. Both are cut to 255, so the second
    // repeats the value just sent and is dropped.
    graph->Event_MouseDrag(graph->XX[1] + 20, graph->YY[1]);
    graph->Event_MouseDrag(graph->XX[1] + 40, graph->YY[1]);
    EXPECT_EQ(sent, (QList<Sent>{{60, 60, 255}}));
    graph->Event_MouseUp();
    sent.clear();
    // The sustain handle stops at level 127.
    make(1.0f, 250, 0, 120, 0);
    sent.clear();
    ASSERT_TRUE(graph->Event_MouseDown(graph->XX[2] + 1, graph->YY[2]));
    EXPECT_EQ(graph->DownIndex, 1); // attack and decay share their x: the attack handle wins
    graph->Event_MouseUp();
    // A decay of 60 separates the two handles, so this press takes the decay and sustain handle.
    // The drags keep x unchanged, which is why only sustain, 64, is sent and never decay, 62.
    make(1.0f, 100, 60, 120, 0);
    sent.clear();
    ASSERT_TRUE(graph->Event_MouseDown(graph->XX[2], graph->YY[2]));
    graph->Event_MouseDrag(graph->XX[2], graph->YY[2] - 20);
    graph->Event_MouseDrag(graph->XX[2], graph->YY[2] - 40);
    EXPECT_EQ(sent, (QList<Sent>{{64, 64, 127}}));
    graph->Event_MouseUp();
    // A press and release without movement sends nothing; a press on no handle is not taken.
    sent.clear();
    ASSERT_TRUE(graph->Event_MouseDown(graph->XX[4], graph->YY[4]));
    graph->Event_MouseUp();
    EXPECT_FALSE(graph->Event_MouseDown(graph->XX[4] + 100, graph->YY[4] - 50));
    EXPECT_TRUE(sent.isEmpty());
    // A level outside the range leaves the shape.
    const auto ys = graph->YY;
    graph->SetValue(2, 128);
    graph->SetValue(2, -1);
    EXPECT_EQ(graph->YY, ys);
}

TEST_F(Envelope, TheBackgroundIsBuiltOncePerWidth)
{
    make(1.0f, 0, 0, 0, 0);
    // The cache key changes when a picture is replaced or painted on, so an equal key shows that
    // the second graph reused the shared background.
    const qint64 key = PanelPictures::current().EnvBackG.cacheKey();
    EnvClass second;
    second.setBounds(0, 0, 458, 120);
    EXPECT_EQ(PanelPictures::current().EnvBackG.cacheKey(), key);
    // Both zoom and width change here: 458 x 0.5 is 229, the width the background is then recorded
    // for.
    PanelLayout::current().ScaleED = 0.5f;
    second.setBounds(0, 0, 229, 60);
    EXPECT_NE(PanelPictures::current().EnvBackG.cacheKey(), key);
    EXPECT_EQ(PanelPictures::current().mEnvWidth, 229);
}

TEST(ProgramDisplay, SizeTextsAndClick)
{
    OLEDClass display;
    // Sizes are cut to whole pixels, not rounded: 122 x 0.75 is 91.5 and gives a height of 91.
    for (const auto &[zoom, size] : {std::pair{1.0f, QSize(416, 122)}, std::pair{0.75f, QSize(312, 91)},
                                     std::pair{0.5f, QSize(208, 61)}}) {
        display.ScaleMe(zoom);
        EXPECT_EQ(display.size(), size) << zoom;
    }
    // setLCD trims the name but leaves the second text as it is, while setProg below keeps the
    // spaces of the name too.
    display.setLCD(QStringLiteral("  Brass  "), QStringLiteral(" Lead "), QStringLiteral("U1: G 1 P 2"));
    EXPECT_EQ(display.CurSndT, QStringLiteral("Brass"));
    EXPECT_EQ(display.CurSndC, QStringLiteral(" Lead "));
    display.setProg(QStringLiteral("  Brass  "));
    EXPECT_EQ(display.CurSndT, QStringLiteral("  Brass  "));

    QStringList renamed;
    // Both hooks are shared and capture a local list by reference, so they must be reset before
    // this test returns.
    OLEDClass::renameProgram() = [&] { renamed << "program"; };
    OLEDClass::renameStack() = [&] { renamed << "stack"; };
    display.Clicked();
    OLEDClass stackDisplay;
    stackDisplay.showsStack = true;
    stackDisplay.Clicked();
    EXPECT_EQ(renamed, (QStringList{"program", "stack"}));
    OLEDClass::renameProgram() = nullptr;
    OLEDClass::renameStack() = nullptr;
}

TEST_F(PanelTest, ArrangingPutsTheFirstSectionAtTheLeftAndShowsWhatFits)
{
    for (const bool horizontal : {false, true}) {
        for (const float zoom : {0.5f, 0.75f, 1.0f}) {
            layOut(horizontal, zoom, 1200, int(1220 * zoom) + 16);
            EditACon *a = voc->EdPA();
            for (const qint64 n : {4, 8, 11}) {
                a->ArrangeEdit(n);
                EXPECT_EQ(a->ParSection(n)->x(), 32) << n;
                EXPECT_EQ(EditViews::current().DispIndexL, n);
                // Sections left of the panel's edge are not checked; only those that start inside
                // it must be shown and those that start beyond its width hidden.
                for (qint64 k = 1; k <= 14; ++k) {
                    const int x = a->ParSection(k)->x();
                    if (x >= 0 && x <= a->width()) {
                        EXPECT_TRUE(a->ParSection(k)->isVisible) << k;
                    } else if (x > a->width()) {
                        EXPECT_FALSE(a->ParSection(k)->isVisible) << k;
                    }
                }
            }
            // A first section below 1 is raised to 1.
            for (const qint64 n : {0, -3}) {
                a->ArrangeEdit(n);
                EXPECT_EQ(EditViews::current().DispIndexL, 1);
                EXPECT_EQ(a->ParSection(1)->x(), 32);
            }
            // The graphs and the display sit at their offsets in their sections.
            a->ArrangeEdit(6);
            const float s = zoom;
            const Section_Class *env = a->ParSection(6);
            ASSERT_TRUE(env->isVisible);
            // Offsets are scaled and then cut to whole pixels: at zoom 0.5 the graph stands 277
            // right of and 24 below its section's corner and measures 229 x 60.
            EXPECT_EQ(a->EnvA(0)->geometry(),
                      QRect(int(env->x() + 554 * s), int(env->y() + 48 * s), int(458 * s), int(120 * s)));
            EXPECT_EQ(a->EnvA(1)->y(), int(env->y() + 176 * s));
            EXPECT_EQ(a->OLED()->pos(),
                      QPoint(int(a->ParSection(8)->x() + 288.0 * s), int(a->ParSection(8)->y() + 40.0 * s)));
            EXPECT_TRUE(a->OLED()->isVisibleTo(a));
        }
    }
}

TEST_F(PanelTest, TheEnvelopeGraphsOfLayerBEditLayerBsParameters)
{
    layOut(false, 1.0f, 1900, 1236);
    VAV_Mode_Module::Change_Edit_SD(1, false);
    VAV_Mode_Module::Change_Edit_LU(2, false);
    voc->Change_ViewMode(false, 1.0f, false);
    voc->set_Arragement(6);
    EditACon *b = voc->EdPB();
    ASSERT_TRUE(b->EnvA(0)->isVisibleTo(b));
    // Layer B's numbers are layer A's plus 512: 60 becomes 572 and 66 becomes 578. The second
    // graph uses the odd numbers between, so 61 becomes 573.
    EXPECT_EQ(b->EnvA(0)->Par1, 572);
    EXPECT_EQ(b->EnvA(0)->NRPN4, 578);
    EXPECT_EQ(b->EnvA(1)->Par3, 577);
    EXPECT_EQ(b->EnvA(1)->NRPN1, 573);
    // Graph B of panel A is layer A's volume envelope.
    BankEdits::ProgramEditBuffer(0).setByte(61, 33);
    // Byte 61 is the attack of the second graph, and SetEnvelopes_B brings the graph up to date
    // with the edit buffer.
    voc->EdPA()->SetEnvelopes_B();
    EXPECT_EQ(voc->EdPA()->EnvA(1)->ValueX[1], 33);
}

TEST_F(PanelTest, SameBoundsAtTheSameZoomArrangeOnce)
{
    layOut(false, 0.5f, 1000, 626);
    EditACon *a = voc->EdPA();
    // The section is moved by hand as a marker: arranging again would overwrite -50, so its
    // survival shows that the second call did nothing.
    a->ParSection(3)->move(-50, 0);
    a->setVoiceBounds(a->x(), a->y(), a->width(), a->height());
    EXPECT_EQ(a->ParSection(3)->x(), -50);
    // Only the zoom differs now, so the bounds alone must not decide whether to arrange.
    PanelLayout::current().ScaleED = 0.6f;
    a->setVoiceBounds(a->x(), a->y(), a->width(), a->height());
    EXPECT_NE(a->ParSection(3)->x(), -50);
}

// On a high-resolution screen the envelope graphs are drawn at the screen's
// ratio like the sections around them, not drawn at 1x and scaled up. The
// ctest entry editor_tests_2x runs this on a screen of twice the pixels.
TEST_F(PanelTest, EnvelopeGraphsDrawAtTheScreensRatio)
{
    // Clears a ratio another test may have fixed, because the pictures must follow the screen
    // here.
    PanelPictures::current().PanelRatio = 0;
    layOut(false, 1.0f, 1900, 1236);
    const qreal screen = voc->devicePixelRatioF();
    if (screen <= 1.0)
        GTEST_SKIP() << "a screen of ratio 1 shows nothing here; editor_tests_2x runs it at 2";
    voc->set_Arragement(VAV_Module::EnvelopesSection);
    Section_Class *envelopes = voc->EdPA()->ParSection(VAV_Module::EnvelopesSection);
    ASSERT_TRUE(envelopes->isVisible);
    EXPECT_EQ(envelopes->BackG.devicePixelRatio(), screen);
    for (int i = 0; i < 2; ++i) {
        EnvClass *graph = voc->EdPA()->EnvA(i);
        // Paints the graph into its own picture, so the ratio and the size in device pixels can be
        // read: a width of 458 at ratio 2 needs 916.
        graph->PaintMeP();
        EXPECT_EQ(graph->SLF.devicePixelRatio(), screen) << i;
        EXPECT_EQ(graph->SLF.width(), qRound(graph->width() * screen)) << i;
    }
    EXPECT_EQ(PanelPictures::current().EnvBackG.devicePixelRatio(), screen);
}
