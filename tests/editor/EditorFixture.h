#pragma once

#include "midi/MidiFixture.h"

#include "app/ui/Wiring.h"
#include "base/PrefStore_Module.h"

#include "editor/ui/EditACon.h"
#include "editor/ui/EditViewModule.h"
#include "editor/ui/EditorWiring.h"
#include "editor/ui/EnvClass.h"
#include "editor/ui/OLEDClass.h"
#include "editor/ui/Section_Class.h"
#include "editor/ui/StackList_cont.h"
#include "editor/ui/VoicesCont.h"
#include "model/Group_Voice_Module.h"
#include "model/ModelEvents.h"
#include "model/ModelHooks.h"
#include "model/VAV_Mode_Module.h"
#include "widgets/ui/Graph_Module.h"
#include "widgets/ui/ScrollCont.h"
#include "widgets/ui/Wood_Class.h"
#include "widgets/ui/sryle_Module.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>

#include "common/PanelFaces.h"

// The model with both layer panels in an editor area, wired as the running
// editor wires them, over the loopback MIDI layer.
class PanelTest : public EditorMidiTest
{
  protected:
    void SetUp() override
    {
        EditorMidiTest::SetUp();
        // Leaving the generator or morpher view writes its settings file.
        PrefStore_Module::setPreferencesRoot(prefsRoot.path());
        Graph_Module::reset();
        Env_Module::reset();
        sryle_Module::reset();
        EditViewModule::reset();
        makePanelFaces();
        // The panel controls draw through the painter the running editor installs.
        Wiring::installControls();
        EditorWiring::installEditor();
        window = std::make_unique<QWidget>();
        window->resize(1400, 800);
        voc = new VoicesCont(window.get());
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
        Wiring::tearDown();
        EditorMidiTest::TearDown();
        PrefStore_Module::reset();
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

    QTemporaryDir prefsRoot;
    std::unique_ptr<QWidget> window;
    VoicesCont *voc = nullptr;
    Wood_Class *woodL = nullptr;
    Wood_Class *woodR = nullptr;
};
