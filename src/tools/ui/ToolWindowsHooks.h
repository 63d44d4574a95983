#pragma once

#include "base/Hook.h"
#include "base/Keeper.h"

#include <QString>

class VAV_Program;

// What the tool windows ask of the floors above them: a typed key goes to
// the computer-keyboard note player; a program the user adds to the library
// goes to the Add-to-library dialog; the file a tool window keeps joins the
// run's keepers.
namespace ToolWindows
{

struct Hooks {
    // Plays or stops the key's note; every key typed into a tool window is
    // taken, whatever the player answers.
    Hook<void(const QString &key)> playKey{"ToolWindows::playKey"};
    // Opens the Add-to-library dialog on a copy of the program.
    Hook<void(const VAV_Program &program)> addToLibrary{"ToolWindows::addToLibrary"};
    // The window made after the start keeps its file as the run keeps every
    // other: written a few seconds after it changes, not only at quit.
    Hook<void(Keeper &file)> keepFile{"ToolWindows::keepFile"};
};
Hooks &hooks();

} // namespace ToolWindows
