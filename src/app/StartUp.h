#pragma once

#include <QStringList>

// The start-up sequence that builds every global object of the editor in a
// fixed order, reads the settings, loads the stored data and opens the MIDI
// ports; and the save order at quit. Each step is contained: one that fails
// leaves its defaults and the later steps still run.
namespace StartUp
{

// The application's short version text.
inline constexpr const char *VersionText = "2.1.0";

// Runs the whole sequence; returns the names of the steps that failed.
QStringList Event_Open();
// The second block of the sequence (velocity, octave, "vaz8rf.ini").
void StartMeUp();
// The start-up's share of the wiring (Wiring::install() calls it): the three below.
void installHooks();
// Installs what Miscellenous::QuitApp runs after a Yes.
void installQuitSteps();
// Connects the SysEx layer to the dialogs, the quit flag and the receive path.
void installSysexHooks();
// Connects the program model's undo bookkeeping to the undo record.
void installUndoHooks();

} // namespace StartUp
