#pragma once

#include <QLockFile>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

#include "base/Keeper.h"
#include "base/KeptSoon.h"
#include "library/Default_Load_Save_Module.h"
#include "library/Libraries.h"

class PhantomClass;

// The start-up sequence that builds every global object of the editor in a
// fixed order, reads the settings, loads the stored data and opens the MIDI
// ports; and the save order at quit. Each step is contained: one that fails
// leaves its defaults and the later steps still run.
namespace StartUp
{

// The application's short version text.
inline constexpr const char *VersionText = "2.1.0";

// What start-up opens for the run and hands down to the windows and
// commands that work on it. The running editor keeps one for the whole run;
// a test builds its own. It outlives the wiring that was given it.
struct Stores {
    // The phantom banks: null until start-up opened them, and for the whole
    // run when that failed.
    std::shared_ptr<PhantomClass> phantoms;
    // The program and stack libraries with their copy buffers, and the
    // snapshot list: start-up fills them.
    Libraries libraries;
    // The keepers of the three stored bank files, from the start-up's read
    // to the quit's write.
    Default_Load_Save_Module::HeldFiles held;
    // The run's hold on its settings folder, taken before anything there is
    // read: two editors on one folder would each write back what it read
    // over what the other saved. Empty until taken; let go when the stores go.
    std::unique_ptr<QLockFile> folderLock;
    // Every file the run keeps by itself, one keeper each (Keeper): the
    // start-up puts them all in once it has read them.
    Keepers keepers;
    // Each kept file written a few seconds after its store changed, not
    // only at quit; it goes before the keepers, a write under way ended.
    KeptSoon keptSoon{keepers};
    // What tells the keepers their stores changed: the model's events, for
    // as long as the stores live (saveStoresSoon).
    std::unique_ptr<QObject> changesHeard;
};

// A lock holds a few short lines (the process, the program, the computer's
// name and its ids), some hundred bytes. A larger file is no lock an editor
// made, and Qt's lock reads its first line whole: one of gigabytes would be
// read into memory, one that never ends for good. The start runs unlocked
// beside a larger one, says why, and leaves it as it is.
constexpr qint64 LargestLock = 4096;

// The lock of the settings folder, in the folder that holds every file the
// editor writes (the settings files, and the stores' folder below them).
QString lockFilePath();
// Takes the settings folder for the run into stores, before the start-up
// reads anything. False while another run of the editor holds it: this run
// must end without reading or writing any store. A run on this computer is
// first asked through raiseRunning to come to the front (true once it did);
// when it does not, or the run is on another computer, the user is told,
// with the process and the lock file. A run that crashed holds nothing, and
// a lock that names no process (empty, damaged) and no live process holds is
// taken over. Where no lock can be made at all (a folder that cannot be
// written, a full disk) the run goes on, and the user is told once.
bool holdSettingsFolder(Stores &stores, const std::function<bool()> &raiseRunning = {});

// Puts every keeper of the run's files into stores.keepers: the settings
// files, the libraries' autosaves, the stored banks, the phantom store, the
// filter templates and the tools' settings. Event_Open ends with it.
void listKeepers(Stores &stores);
// The keepers of the libraries, the stored banks, the phantom store and the
// filter templates are told when the model says their stores changed, and
// the watched ones (the settings files, the tools' settings, the pad) are
// looked at every few seconds; each changed file is then written soon
// (KeptSoon). Event_Open ends with it.
void saveStoresSoon(Stores &stores);
// Runs the whole sequence into stores; returns the names of the steps that failed.
QStringList Event_Open(Stores &stores);
// The second block of the sequence (velocity, octave, "vaz8rf.ini").
void StartMeUp();
// The start-up's share of the wiring (Wiring::install() calls it): the four below.
void installHooks(Stores &stores);
// Installs what Miscellenous::QuitApp runs after a Yes: every kept file is
// saved through stores.keepers as its store stands then, and the MIDI ports
// close.
void installQuitSteps(Stores &stores);
// Connects the SysEx layer's requested edit buffer to the phantom store.
void installPhantomHooks(Stores &stores);
// Connects the SysEx layer to the dialogs, the quit flag and the receive path.
void installSysexHooks();
// Connects the program model's undo bookkeeping to the undo record.
void installUndoHooks();

} // namespace StartUp
