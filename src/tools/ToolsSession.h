#pragma once

#include <array>
#include <memory>

#include "base/FloorContext.h"
#include "tools/GeneratParClass.h"

class VAV_Program;

// What the two sound-design tools keep for a run: their engines and the
// morpher's last steps. Start-up builds one for the run and installs it; a
// test installs a fresh one. A fresh one has made no engine and no step.
class ToolsSession : public FloorContext<ToolsSession>
{
  public:
    ToolsSession() = default;
    ToolsSession(const ToolsSession &) = delete;
    ToolsSession &operator=(const ToolsSession &) = delete;

    // The tools floor's context: the session start-up installed for the run
    // (a test installs its own). The floor's free functions work on it.
    static ToolsSession &current() { return installed("tools session"); }

    // ToolEngines': the generator's engine (0) and the morpher's (1), each
    // made on first use.
    std::shared_ptr<GeneratParClass> engines[2];
    // The morpher's steps (MorpherModule's): 0 to 100 of the last morph computed; all empty
    // before the first.
    std::array<std::shared_ptr<VAV_Program>, 128> Morphers;
};
