#pragma once

#include <memory>

#include "stacks/StackSession.h"
#include "sysex/SysexSession.h"

// The bench process's SysEx and stack sessions, which main() would make for
// the run: made anew each time a case starts from a reset, beside the MIDI
// session, so a case finds no request, collection, writer or hook an
// earlier case left.
inline void freshBenchSessions()
{
    struct Own {
        SysexSession sysex;
        SysexSession::Installed sysexInstalled{sysex};
        StackSession stacks;
        StackSession::Installed stacksInstalled{stacks};
    };
    static std::unique_ptr<Own> kept;
    kept.reset();
    kept = std::make_unique<Own>();
}
