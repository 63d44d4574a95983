#pragma once

#include <QString>

#include "base/Hook.h"

// What the sound-design tools ask of the floors above them.
namespace ToolHooks
{

struct Hooks {
    // A key typed on a tool panel: plays its note where the computer keyboard
    // is mapped to notes.
    Hook<void(const QString &key)> playKey{"ToolHooks::playKey"};
};
Hooks &hooks();
void reset();

} // namespace ToolHooks
