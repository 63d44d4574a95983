#pragma once

#include "base/Hook.h"

#include <QString>

// What the tool windows ask of the floors above them: a typed key goes to
// the computer-keyboard note player.
namespace ToolWindows
{

struct Hooks {
    // Plays or stops the key's note; every key typed into a tool window is
    // taken, whatever the player answers.
    Hook<void(const QString &key)> playKey{"ToolWindows::playKey"};
};
Hooks &hooks();

} // namespace ToolWindows
