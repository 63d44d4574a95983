#pragma once

#include <QStringList>
#include <QtGlobal>

class StackCont;

// Connects the stack parameter panel to the model: a changed stack
// parameter moves its control, a stack shown or a mode switched reloads the
// panel, and the stack record's program captions land on the panel.
namespace StackWiring
{

// Connects a stack panel to the model's events, with the panel as the
// connections' context: they end with the panel.
void listen(StackCont &panel);
// Shows on the stack panel what the stack edit buffer of the current mode holds.
void refreshStack(StackCont &panel);
// Paints the control of one stack parameter the model has set, on its section.
void showStackParameter(StackCont &panel, qint64 index);

// Connects the stack logic to the main window: its activation after a timed
// stack write. (A stack edit buffer requested for a file is saved through
// the library's wiring.)
void installStacks();
// Stack hooks left unset because the window that answers them is not built
// yet (the library's write window, the Bank Loader).
QStringList stacksWaiting();

} // namespace StackWiring
