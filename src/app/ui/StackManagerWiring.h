#pragma once

class Libraries;

// Opens the Stack Manager from the editor (its menu item and the stack list's
// LIBRARIAN button), gives it its menu bar and registers the bar's commands
// that act on the window's lists. Called once from Wiring::install().
void installStackManager(Libraries &libraries);
