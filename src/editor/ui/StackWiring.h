#pragma once

#include <QStringList>
#include <QtGlobal>

// Connects the stack parameter panel to the model: a changed stack
// parameter moves its control, a stack shown or a mode switched reloads the
// panel, and the stack record's program captions land on the panel.
namespace StackWiring
{

void installStackPanel();
// Shows on the stack panel what the stack edit buffer of the current mode holds.
void refreshStack();
// One stack parameter to its control on its section.
void showStackParameter(qint64 index, qint64 value);

// Connects the stack logic to the main window: its activation after a timed
// stack write. (A stack edit buffer requested for a file is saved through
// the library's wiring.)
void installStacks();
// Stack hooks left unset because the window that answers them is not built
// yet (the Write Stack window, the library's write window, the Bank Loader).
QStringList stacksWaiting();

} // namespace StackWiring
