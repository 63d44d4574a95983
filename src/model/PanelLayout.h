#pragma once

#include <array>

#include "base/FloorContext.h"
#include "model/Group_Voice_Module.h"

// How the panels are laid out and drawn: where each section lies on the
// unscaled panel face, the zoom and the arrangement of the program panel's
// halves. The sections' places are Group_Voice_Module's to set; the
// settings file keeps the zoom and the arrangement. Part of the run's
// sessions: start-up builds it, a test makes a fresh one.
class PanelLayout : public FloorContext<PanelLayout>
{
  public:
    // The layout start-up installed for the run (or a test for itself).
    static PanelLayout &current() { return installed("panel layout"); }

    // Where each section lies on the unscaled panel face, by section kind:
    // 1..14 the program sections, 20..24 the stack sections.
    std::array<float, Group_Voice_Module::KindCount> GR_L{};
    std::array<float, Group_Voice_Module::KindCount> GR_T{};
    std::array<float, Group_Voice_Module::KindCount> GR_W{};
    std::array<float, Group_Voice_Module::KindCount> GR_H{};
    // 0.5 at start; 0.5, 0.75 or 1.0 from the menus, or (zoom bar + 50) / 100.
    float ScaleED = 0.5f;
    // The panel halves stand side by side (true) or the second half below the first.
    bool is_HOR = false;
};
