#include "EditorFixture.h"

#include "common/TestOutput.h"
#include "model/CwkVirCont.h"
#include "model/ProgramSession.h"
#include "model/Zov_2_Module.h"
#include "widgets/ui/Graph_Module.h"
#include "widgets/ui/PanelPictures.h"

// Each layout, zoom and pixel ratio drawn in a window-sized editor area to a
// picture under the build folder, to look at; the horizontal layout also
// scrolled to its second half.
TEST_F(PanelTest, LayerPanelsRenderAtEveryZoomLayoutAndRatio)
{
    struct Case {
        bool horizontal;
        float zoom;
        qreal ratio;
        qint64 first;
    } cases[] = {
        {false, 0.5f, 1, 1}, {false, 0.5f, 2, 1}, {false, 1.0f, 1, 1}, {false, 1.0f, 2, 1},
        {false, 1.0f, 1, 9}, {true, 0.5f, 1, 1},  {true, 0.5f, 2, 1},  {true, 0.5f, 1, 9},
        {true, 1.0f, 1, 1},  {true, 1.0f, 2, 1},  {true, 1.0f, 1, 9},  {true, 1.0f, 1, 12},
    };
    for (const Case &c : cases) {
        PanelPictures::current().PanelRatio = c.ratio;
        const int w = 1900;
        const int h = int((c.horizontal ? 620 : 1220) * c.zoom) + int(VoicesCont::StripHeight);
        layOut(c.horizontal, c.zoom, w, h);
        voc->set_Arragement(c.first);
        QApplication::processEvents();
        const QImage img = render(c.ratio);
        // What a fault would break: every caption's letters inside their
        // section, and every control of a shown section drawn.
        int sections = 0;
        int controls = 0;
        for (qint64 kind = 1; kind <= 14; ++kind) {
            Section_Class *s = voc->EdPA()->ParSection(kind);
            if (!s->isVisible || !s->isVisibleTo(voc))
                continue;
            ++sections;
            QVector<const CwkVirCont *> own;
            for (const qint64 index : std::as_const(s->CntNo))
                own << ProgramSession::current().ParV[size_t(index)].get();
            controls += checkSection(img, c.ratio, *s, own, c.zoom);
        }
        EXPECT_GT(sections, 0);
        EXPECT_GT(controls, 20);
        const QString name =
            QStringLiteral("panel-%1-%2-%3x-from%4.png")
                .arg(c.horizontal ? QStringLiteral("horizontal") : QStringLiteral("vertical"))
                .arg(int(c.zoom * 100))
                .arg(int(c.ratio))
                .arg(c.first);
        ASSERT_TRUE(img.save(testOutputPath(name)));
    }
}
