#pragma once

// Wires the instrument's global settings and the MIDI Setup window into the
// running editor: the global dump and received global parameters reach the
// global table, and the MIDI layer reaches the MIDI Setup window.
void installSetup();
