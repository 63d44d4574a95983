#pragma once

// Connects the Phantom Banks window, its lists and the Write Program
// dialog's phantom page to the editor: the menu bar, the category menu, the
// program drag and the main window. Called once from Wiring::install().
void installPhantom();
