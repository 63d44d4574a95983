#pragma once

#include "base/ui/BundlePictures.h"
#include "model/Group_Voice_Module.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "widgets/ui/Graph_Module.h"
#include "widgets/ui/PanelPictures.h"

#include <QImage>

#include <array>

// The grey tile, the section geometry, the panel faces and the knob shadow,
// made as the application's open event makes them, for tests that start the
// panels without the whole application. The faces are the same for every
// test of an arrangement: they are drawn once a test program and handed to
// the later tests, which start many panels.
inline void makePanelFaces()
{
    Graph_Module::MakeGrayBack();
    Group_Voice_Module::set_Group_LTWH();
    Group_Voice_Module::set_STK_Group_HOR();
    static std::array<QImage, 2> programFaces;
    static QImage stackFace;
    QImage &program = programFaces[PanelLayout::current().is_HOR ? 1 : 0];
    if (program.isNull() || stackFace.isNull()) {
        Graph_Module::makeFaces();
        program = PanelPictures::current().Back_Grd;
        stackFace = PanelPictures::current().Back_Stk_Grd;
        return;
    }
    PanelPictures::current().Back_Grd = program;
    PanelPictures::current().Back_Stk_Grd = stackFace;
    Graph_Module::Load_Knob_PH();
}

// The face's pages held in memory while a test lays its panels out many
// times. The running editor lets a face go once the sections have drawn from
// it and reads its pages from the cache of drawings at the next re-layout;
// tests that re-lay the panels hundreds of times would spend most of their
// time reading and checking those pages. Held pages paint the same pixels.
// The kept pictures are forgotten again when the holder goes, so a later
// test sees the pictures as the running editor has them.
class PagesInMemory
{
  public:
    PagesInMemory()
    {
        for (const char *page : {"ob_page1.png", "ob_page2A.png", "ob_page2B.png", "ob_page_stack.png"})
            BundlePictures::picture(QLatin1String(page));
    }
    PagesInMemory(const PagesInMemory &) = delete;
    PagesInMemory &operator=(const PagesInMemory &) = delete;

  private:
    const BundlePictures::FreshPictures fresh_;
};
