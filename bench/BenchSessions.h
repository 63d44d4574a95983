#pragma once

#include <memory>

#include "app/RunSessions.h"

// The bench process's sessions, which main() would make for the run: made
// anew, in place of the last ones, each time a case starts from a reset, so
// a case finds no port, input, program, setting, request, writer, drag,
// file, tool, key or search state an earlier case left; let go by the
// bench's main() at its end.
inline std::unique_ptr<RunSessions> &benchSessions()
{
    static std::unique_ptr<RunSessions> held;
    return held;
}

inline void freshBenchSessions()
{
    auto &held = benchSessions();
    // The last ones go first, so that the guards end in order.
    held.reset();
    held = std::make_unique<RunSessions>();
}
