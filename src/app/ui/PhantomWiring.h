#pragma once

#include <memory>

class PhantomClass;

// Connects the Phantom Banks window, its lists and the Write Program
// dialog's phantom page to the editor: the menu bar, the category menu, the
// program drag and the main window. Called once from Wiring::install().
// phantoms: where start-up keeps the store, read when the window is made.
void installPhantom(const std::shared_ptr<PhantomClass> &phantoms);
