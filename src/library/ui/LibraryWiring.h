#pragma once

// Connects the libraries, the copy buffer and the rename dialog to the SysEx
// layer and the program model. Called once from Wiring::install().
void installLibrary();

class QMenu;
// The library's commands on the stand-in main window's Edit menu, until the
// main window's own menu bar is built.
void addLibraryStandInItems(QMenu *edit);
