#pragma once

class Libraries;

// Every hook uninstalled, then the logic's floors joined again
// (CoreWiring::install()), as the running editor starts, on the libraries
// given. The state itself is the sessions' (MIDI, SysEx, stacks, programs,
// dialogs, preferences and the upper floors'), which their owner makes
// fresh: main() for the run, each test for itself. The preferences folder
// and the bundle's data folder are where a test points them, so they stay.
void resetAll(Libraries &libraries);

// Every hook cleared, then the logic's floors joined again on the libraries.
void joinFloors(Libraries &libraries);

// resetAll(), then the model as start-up builds it without stored files:
// parameter table, global settings, edit buffers and every bank filled with
// the initial program (ModelState::startUp()).
void resetAndStartUp(Libraries &libraries);
