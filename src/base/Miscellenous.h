#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "base/Hook.h"
#include "base/Keeper.h"

// The quit question with what is saved on the way out, and two
// small helpers of the file dialogs and the SysEx receive handlers.
namespace Miscellenous
{

// What the question has done so far is `QuitState::current()`'s.

// The steps run after a Yes, in this order: every file the run keeps is
// saved through the run's one list of keepers (Keepers::saveAll, in the
// list's order, each whatever the ones before did), then the MIDI ports
// close. The list names the files it could not save; with no list
// installed nothing is saved, its hook logs that and the user is told.
struct QuitSteps {
    Hook<Keepers *()> keptFiles{"Miscellenous::keptFiles"};
    Hook<void()> closePorts{"Miscellenous::closePorts"};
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
