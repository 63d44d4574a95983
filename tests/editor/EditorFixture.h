#pragma once

#include "midi/MidiFixture.h"

#include "app/ui/Wiring.h"
#include "base/PrefStore_Module.h"

#include "editor/ui/EditACon.h"
#include "editor/ui/EditViewModule.h"
#include "editor/ui/EditorWiring.h"
#include "editor/ui/EnvClass.h"
#include "editor/ui/Section_Class.h"
#include "editor/ui/StackList_cont.h"
#include "editor/ui/VoicesCont.h"
#include "model/Group_Voice_Module.h"
#include "model/ModelEvents.h"
#include "model/ModelHooks.h"
#include "model/VAV_Mode_Module.h"
#include "widgets/ui/Graph_Module.h"
#include "widgets/ui/OLEDClass.h"
#include "widgets/ui/ScrollCont.h"
#include "widgets/ui/Wood_Class.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>
#include <optional>

#include "common/PanelFaces.h"
#include "library/Libraries.h"

// Whether a region of a picture shows anything: more than one colour in it.
inline bool drawnIn(const QImage &picture, const QRect &region)
{
    const QImage part = picture.copy(region).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            if (part.pixel(x, y) != part.pixel(0, 0))
                return true;
    return false;
}

// A control's rectangle in its parent.
inline QRect boundsOf(const QWidget *w)
{
    return w->geometry();
}

// The model with both layer panels in an editor area, wired as the running
// editor wires them, over the loopback MIDI layer.
class PanelTest : public EditorMidiTest
{
  protected:
    void SetUp() override
    {
        EditorMidiTest::SetUp();
        // Leaving the generator or morpher view writes its settings file.
        ownPreferences.emplace(prefsRoot.path());
        makePanelFaces();
        // The panel controls draw through the painter the running editor installs.
        Wiring::installControls();
        EditorWiring::installEditor();
        window = std::make_unique<QWidget>();
        window->resize(1400, 800);
        voc = new VoicesCont(libraries, window.get());
        woodL = new Wood_Class(window.get());
        woodR = new Wood_Class(window.get());
        woodR->woodType = 1;
        voc->WoodL = woodL;
        voc->WoodR = woodR;
        // The area listens to the model's events as the running editor's does.
        EditorWiring::listen(*voc);
        EditViewModule::Host host;
        host.window = window.get();
        host.VOC = voc;
        host.WoodL = woodL;
        host.WoodR = woodR;
        EditViewModule::setHost(host);
    }

    void TearDown() override
    {
        window.reset();
        Wiring::tearDown(libraries);
        EditorMidiTest::TearDown();
    }

    // Lays the editor area out at a zoom and layout, normal mode, like a menu step.
    void layOut(bool horizontal, float zoom, int w, int h)
    {
        voc->setGeometry(0, 0, w, h);
        voc->show();
        voc->Change_ViewMode(horizontal, zoom, false);
        voc->setBounds(0, 0, w, h);
        QApplication::processEvents();
    }

    // The editor area drawn into a picture at a device pixel ratio.
    QImage render(qreal ratio)
    {
        QImage img(int(voc->width() * ratio), int(voc->height() * ratio),
                   QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(ratio);
        img.fill(Qt::black);
        QPainter p(&img);
        voc->render(&p);
        return img;
    }

    // What a fault in a rendered picture of a shown section would break:
    // each caption's letters lie inside the section, and each of its
    // controls that the area shows is drawn. Answers the controls checked.
    int checkSection(const QImage &picture, qreal ratio, const Section_Class &s,
                     const QVector<const CwkVirCont *> &controls, float zoom)
    {
        const QRectF inside = QRectF(s.rect()).adjusted(-0.5, -0.5, 0.5, 0.5);
        for (const Graph_Module::CaptionText &t : Graph_Module::captionTexts(controls, zoom))
            EXPECT_TRUE(inside.contains(t.rect)) << t.text.toStdString() << " in section " << s.GroupType;
        // Only what the area shows: a section may reach past its edge.
        const QRect area(0, 0, voc->width(), voc->height() - int(VoicesCont::StripHeight));
        int checked = 0;
        for (const CwkVirCont *control : controls) {
            const QRect r = PanelControls::rectOf(*control);
            const QRect onArea(s.mapTo(voc, r.topLeft()), r.size());
            if (!control->Visible || r.isEmpty() || !area.contains(onArea))
                continue;
            ++checked;
            EXPECT_TRUE(drawnIn(picture, QRect(onArea.topLeft() * ratio, onArea.size() * ratio)))
                << "control " << control->xIndex << " in section " << s.GroupType;
        }
        return checked;
    }

    // The panels are laid out again and again.
    PagesInMemory pages;
    QTemporaryDir prefsRoot;
    // The preferences folder of the test's own while the test lives.
    std::optional<PrefStore_Module::PreferencesRoot> ownPreferences;
    std::unique_ptr<QWidget> window;
    VoicesCont *voc = nullptr;
    Wood_Class *woodL = nullptr;
    Wood_Class *woodR = nullptr;
};
