#pragma once

// Whether Shift was held for the user's last command given with the pointer
// (a click on a list, a button, a menu entry). Shift held while typing makes
// capital letters and is no command: a key typed after the click ends it.
namespace ShiftCommand
{

// Starts watching the application's input; calling it again changes nothing.
void watch();
// True when the last button press, release or double-click came with Shift
// held and no key has been typed since. False before watch().
bool held();

} // namespace ShiftCommand
