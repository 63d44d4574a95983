#pragma once

#include "sysex/SysexSession.h"

#include <memory>
#include <utility>

// A SysEx session a test makes and installs over the one it runs on, where
// the program starts again in the middle of the test: a start finds no
// request waiting, no collection and no pacing of the run before. The
// session installed before comes back when it goes.
struct OwnSysexSession {
    OwnSysexSession() = default;
    // Starts with the given collection instead of an empty one.
    explicit OwnSysexSession(std::shared_ptr<SysexClass> collection) : sysex(std::move(collection)) {}

    SysexSession sysex;
    SysexSession::Installed installed{sysex};
};
