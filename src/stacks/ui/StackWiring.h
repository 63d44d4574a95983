#pragma once

#include <QStringList>

// Connects the stack logic to the running editor: the main window's
// activation after a timed stack write. (A stack edit buffer requested for a
// file is saved through the library's wiring.) Called once from
// Wiring::install().
void installStacks();

// Stack hooks left unset because the window that answers them is not built
// yet (the stack panel's layer captions, the Write Stack window, the
// library's write window, the Bank Loader).
QStringList stacksWaiting();
