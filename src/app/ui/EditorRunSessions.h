#pragma once

#include "app/RunSessions.h"
#include "editor/ui/EditViews.h"
#include "widgets/ui/PanelPictures.h"

// The run's sessions with the main window's on top, its views and the
// pictures its panels draw from: what main() keeps for the run and the
// widget tests' main makes for every test. These are made last and go
// first.
struct EditorRunSessions : RunSessions {
    InstalledSession<EditViews> views;
    InstalledSession<PanelPictures> pictures;
};
