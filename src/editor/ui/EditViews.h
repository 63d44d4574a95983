#pragma once

#include <array>

#include "base/FloorContext.h"
#include "editor/ui/EditViewModule.h"

// The state of the editor window's main views: which one is shown, the
// panel each shows and what entering and leaving it does, the window parts
// the layout places, and the editor view's A/B toggle and scroll position.
// A fresh object is a window before its first view is chosen.
class EditViews : public FloorContext<EditViews>
{
  public:
    // The view shown (EditViewModule's numbers); 0 before the first choice.
    qint64 Display_Type = 0;
    // The editor view shows its second pair of sections on top.
    bool ViewToggled = false;
    // The editor area's horizontal scroll position.
    qint64 mHorScr = 0;
    // The section kind aligned to the left edge of the editor view.
    qint64 DispIndexL = 0;
    // The vertical offset of the editor view, unscaled; only ever reset to 0.
    qint64 DispIndexT = 0;
    // Views 1, 3, 4 and 6 by number; 0, 2 and 5 stay empty.
    std::array<EditViewModule::View, 7> views;
    // What a number that names no view reads and writes; emptied at each use.
    EditViewModule::View noView;
    EditViewModule::Host host;

    // The editor floor's context, installed by start-up (main() for the
    // run, a test for itself): the views that EditViewModule's functions
    // switch and lay out.
    static EditViews &current() { return installed("set of editor views"); }
};
