#pragma once

#include <QStringList>

// The one place where the running editor is wired: every hook the logic calls
// and every connection between the model's events and the windows is made in
// install(). Each subsystem adds its own install function here; none installs
// itself from a static initialiser or a window's constructor.
namespace Wiring
{

// Installs every hook and connection of the running editor.
void install();

// Names of hooks product code calls that are left unset on purpose because
// the window that answers them is not built yet. It must shrink to nothing.
QStringList waitingForWindows();

} // namespace Wiring
