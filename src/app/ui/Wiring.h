#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "app/StartUp.h"

// The one place where the running editor is wired: every hook the logic calls
// and every connection between the model's events and the windows is made in
// install(). Each subsystem has its own install function; install() calls
// them. None installs itself from a static initialiser or a window's
// constructor.
namespace Wiring
{

// Installs every hook and connection of the running editor; the windows and
// commands are handed what start-up opens into stores, which outlives them.
void install(StartUp::Stores &stores);

// Binds the drawn panel controls (program and stack panels) to the editor's
// modules and their painter: part of install(), and all a test of the
// controls alone needs.
void installControls();

// Undoes install() and what the windows made: every single-instance window
// with the listeners of the model's events they made, the shared menu bars
// and the MIDI timers, then every hook cleared and the logic's floors joined
// again on libraries (CoreWiring::joinFloors()). The views and the panels' pictures are the run's objects,
// not undone here. Tests and benches that started the editor end here.
void tearDown(Libraries &libraries);

// Names of the hooks left unset on purpose because the window that answers
// them is not built yet. It must shrink to nothing.
QStringList hooksWaiting();
// Those hooks and the menu commands (by caption) still waiting for their windows.
QStringList waitingForWindows();

// Every hook declared, by name (walked from the hook registry, so a new hook
// cannot be missed), and whether it is installed now.
struct HookState {
    QString name;
    bool installed;
};
QList<HookState> hookStates();

} // namespace Wiring
