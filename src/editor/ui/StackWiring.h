#pragma once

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

} // namespace StackWiring
