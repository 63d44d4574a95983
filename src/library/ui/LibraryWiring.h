#pragma once

#include <QStringList>

// Connects the libraries, the copy buffer and the rename dialog to the SysEx
// layer and the program model. Called once from Wiring::install().
void installLibrary();

// Hooks of the SysEx layer left unset until the stack library is built.
QStringList libraryWaiting();
