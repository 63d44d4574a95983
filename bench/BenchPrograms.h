#pragma once

#include <memory>

#include "model/ProgramSession.h"

// The bench process's program session, which main() would make and install:
// made anew, and installed in place of the last one, each time a case starts
// from a reset, and let go by the bench's main() at its end.
struct BenchPrograms {
    ProgramSession session;
    ProgramSession::Installed installed{session};
};

inline std::unique_ptr<BenchPrograms> &benchPrograms()
{
    static std::unique_ptr<BenchPrograms> held;
    return held;
}

inline ProgramSession &freshBenchPrograms()
{
    auto &held = benchPrograms();
    // The last one goes first, so that the guards end in order.
    held.reset();
    held = std::make_unique<BenchPrograms>();
    return held->session;
}
