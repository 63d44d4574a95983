#pragma once

#include "sysex/SysexSession.h"

// A SysEx session a test makes and installs over the one it runs on, where
// the program starts again in the middle of the test: a start finds no
// request waiting, no collection and no pacing of the run before. The
// session installed before comes back when it goes. Made with a collection,
// it starts with that instead of an empty one.
using OwnSysexSession = InstalledSession<SysexSession>;
