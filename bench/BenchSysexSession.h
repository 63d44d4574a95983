#pragma once

#include <memory>

#include "sysex/SysexSession.h"

// The bench process's SysEx session, which main() would make for the run:
// made anew each time a case starts from a reset, beside the MIDI session,
// so a case finds no request, collection or hook an earlier case left.
inline SysexSession &freshBenchSysexSession()
{
    struct Own {
        SysexSession sysex;
        SysexSession::Installed installed{sysex};
    };
    static std::unique_ptr<Own> kept;
    kept.reset();
    kept = std::make_unique<Own>();
    return kept->sysex;
}
