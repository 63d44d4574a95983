#pragma once

#include <span>

class Libraries;

// Puts every module of the editor back to its state before start-up: the
// program model and its tables, the SysEx layer with its queues and timers,
// every hook, the dialog helper, the quit steps, the preferences and the
// editor's layout; then joins the logic's floors again (CoreWiring::install()),
// as the running editor starts, on the libraries given. The libraries and the
// MIDI session (ports, input state, timers) are the caller's own: a test
// makes fresh ones. The
// preferences folder and the bundle's data folder are where a test points
// them, so they stay. Test fixtures, the end-to-end tests, the bench and the
// fuzz targets start from here instead of repeating the start-up sequence by
// hand.
void resetAll(Libraries &libraries);

// What resetAll() runs, in its order: each module's own reset, then
// joinFloors(). A caller that puts one module back in a cheaper way of its
// own (the fuzz targets, between two inputs) runs the other steps from here,
// so that a module added here is never left out.
using ResetStep = void (*)();
std::span<const ResetStep> resetSteps();
// Every hook cleared, then the logic's floors joined again on the libraries.
void joinFloors(Libraries &libraries);

// resetAll(), then the model as start-up builds it without stored files:
// parameter table, global settings, edit buffers and every bank filled with
// the initial program (ModelState::startUp()).
void resetAndStartUp(Libraries &libraries);
