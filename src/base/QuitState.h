#pragma once

#include "base/FloorContext.h"

// Where the run stands with the quit question: whether the user confirmed
// it, and the one SysEx request and the one main-window activation that the
// question makes and that must not reach the instrument. A fresh object is
// the state of a run that was never asked.
class QuitState : public FloorContext<QuitState>
{
  public:
    // The user has confirmed the quit; every later close request passes.
    bool QUITED = false;
    // Skip the next SysEx request once. Set while the quit question is up.
    bool MIDI_DIS = false;
    // The next activation of the main window requests nothing.
    bool activationSkip = false;
    // The run's event loop is running (Miscellenous::runEventLoop()): a
    // confirmed quit ends it.
    bool eventLoopRuns = false;

    // The base floor's context, installed by start-up (main() for the run,
    // a test for itself): the quit question and the floors above that ask
    // about it read this one.
    static QuitState &current() { return installed("quit state"); }
};
