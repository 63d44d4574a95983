#pragma once

#include "base/FloorContext.h"
#include "stacks/StackHooks.h"

#include <memory>

class TimerWriteStackClass;

// What the stack logic keeps for a run: its hooks into the windows and the
// one timed stack writer. Start-up builds one for the run and installs it;
// a test installs a fresh one.
class StackSession : public FloorContext<StackSession>
{
  public:
    StackSession();
    // Stops a write still under way: its timer goes with it.
    ~StackSession();
    StackSession(const StackSession &) = delete;
    StackSession &operator=(const StackSession &) = delete;

    // The stack floor's context: the session start-up installed for the run
    // (a test installs its own). The free functions of the floor work on it.
    static StackSession &current() { return installed("stack session"); }

    StackHooks::Hooks hooks;
    // The Write Stack window's writer, made on first use
    // (TimerWriteStackClass::Timer_Write_Stack); it goes on when the window
    // closes.
    std::unique_ptr<TimerWriteStackClass> writer;
};
