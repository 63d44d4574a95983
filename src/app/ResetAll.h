#pragma once

// Puts every module of the editor back to its state before start-up: the
// program model and its tables, the MIDI and SysEx layers with their ports,
// queues and timers, every hook, the dialog helper, the quit steps, the
// preferences and the editor's layout; then joins the logic's floors again
// (CoreWiring::install()), as the running editor starts. The preferences folder and the
// bundle's data folder are where a test points them, so they stay. Test
// fixtures, the end-to-end tests, the bench and the fuzz targets start from
// here instead of repeating the start-up sequence by hand.
void resetAll();

// resetAll(), then the model as start-up builds it without stored files:
// parameter table, global settings, edit buffers and every bank filled with
// the initial program (ModelState::startUp()).
void resetAndStartUp();
