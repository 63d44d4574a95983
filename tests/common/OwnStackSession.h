#pragma once

#include "stacks/StackSession.h"

// A stack session a test makes and installs over the one it runs on, where
// the program starts again in the middle of the test: a start finds no
// stack writer or stack hook of the run before. The session installed
// before comes back when it goes.
using OwnStackSession = InstalledSession<StackSession>;
