#pragma once

class Libraries;

// Connects the libraries, the copy buffer and the rename dialog to the SysEx
// layer and the program model. Called once from Wiring::install().
void installLibrary(Libraries &libraries);
