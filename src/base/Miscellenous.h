#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "base/Hook.h"

// The quit question with the save-everything-on-the-way-out order, and two
// small helpers of the file dialogs and the SysEx receive handlers.
namespace Miscellenous
{

// What the question has done so far is `QuitState::current()`'s.

// The steps run after a Yes, in this order. Each reports whether it
// succeeded; a step that is not installed saved nothing: its hook logs that
// and its file is named among those not saved.
struct QuitSteps {
    Hook<bool()> killMidi{"Miscellenous::killMidi"}; // saves the MIDI settings file, closes the ports
    // The three stored bank files, each written on its own: the names of
    // those that could not be written (all three when nothing is installed).
    Hook<QStringList()> saveBanks{"Miscellenous::saveBanks",
                                  QStringList{QStringLiteral("vaz8_program_banks.dat"),
                                              QStringLiteral("vaz8_split_banks.dat"),
                                              QStringLiteral("vaz8_double_banks.dat")}};
    Hook<bool()> saveControlPrefs{"Miscellenous::saveControlPrefs"};       // "vaz8rf.ini"
    Hook<bool()> saveIni{"Miscellenous::saveIni"};                         // "vaz8pro.ini"
    Hook<bool()> saveLibrary{"Miscellenous::saveLibrary"};                 // "vaz8lib.ini"
    Hook<bool()> saveStackLibrary{"Miscellenous::saveStackLibrary"};       // "vaz8_Stklib.ini"
    Hook<bool()> savePhantoms{"Miscellenous::savePhantoms"};               // "za8phantombanks.dat"
    Hook<bool()> saveFilterTemplates{"Miscellenous::saveFilterTemplates"}; // "vaz8fltlib.ini"
    // The sound generator's and the morpher's settings, also when the editor
    // quits while their view is shown; a tool not shown in the run saves nothing.
    Hook<bool()> saveGeneratorSettings{"Miscellenous::saveGeneratorSettings"}; // "soundGenK7.prfn"
    Hook<bool()> saveMorpherSettings{"Miscellenous::saveMorpherSettings"};     // "soundMorphK7.prfn"
};
QuitSteps &quitSteps();

// What the run holds that no file keeps, so that the quit loses it: a
// sentence the question puts before itself, empty when nothing is lost.
Hook<QString()> &lostAtQuit();

// Asks "Are you sure you want to exit?" once; true cancels the close. After
// a Yes every step is attempted even when one fails, the user is told which
// files could not be saved, and the run ends (endRun()). Once confirmed,
// every later call passes and ends the run too.
bool QuitApp();
// The desktop session ends: nobody is asked; every step runs as after a
// Yes, unless a quit ran them already, and the run ends.
void endSession();
// Runs the application's event loop for the run (main() ends in it); its
// result is the application's.
int runEventLoop();
// Ends the loop runEventLoop() runs, whatever windows are open and whatever
// their close boxes answer; outside that loop it does nothing.
void endRun();

// Asked by every SysEx request: true once while the flag is up (the request
// the quit question causes is the one dropped), and it clears the flag.
bool takeMidiDisabled();

// The main window asks this when it becomes active again: true once after
// the quit question closed, so that the edit-buffer request the
// reactivation would make is the one request dropped.
bool takeActivationSkip();
// The next activation of the main window requests nothing.
void blockNextActivation();

} // namespace Miscellenous
