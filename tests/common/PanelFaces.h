#pragma once

#include "model/Group_Voice_Module.h"
#include "widgets/ui/Graph_Module.h"

// The grey tile, the section geometry, the panel faces and the knob shadow,
// made as the application's open event makes them, for tests that start the
// panels without the whole application.
inline void makePanelFaces()
{
    Graph_Module::MakeGrayBack();
    Group_Voice_Module::set_Group_LTWH();
    Group_Voice_Module::set_STK_Group_HOR();
    Graph_Module::makeFaces();
}
