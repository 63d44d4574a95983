#pragma once

// Joins the virtual keyboard to the editor: the MIDI input lights the
// V-Piano's keys, note playing shows its pop-up and lights keys, and the
// release of a letter key reaches the key scan. Called from Wiring::install().
namespace KeyboardWiring
{
void install();
} // namespace KeyboardWiring
