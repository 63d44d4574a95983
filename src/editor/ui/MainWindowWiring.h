#pragma once

#include <QStringList>

// Wires what waits for the main window: the activity lamps and on-line text
// of its top bar, its menus for the mode, selection and stack bank.
void installMainWindow();

// Menu commands of the main window that still wait for their window.
QStringList mainWindowWaiting();
