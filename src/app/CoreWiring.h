#pragma once

class Libraries;

// Where the floors of the logic are joined. A lower floor never includes a
// higher one: what it hands up or asks it reaches through a hook, and this is
// the one place that binds those hooks to the modules that answer them (the
// model's way out to the MIDI and SysEx layers, complete SysEx to the receive
// dispatcher, the library's category names, the panel controls' services).
// resetAll() installs it after the reset, so tests start joined as the
// running editor is; Wiring::install() installs it first, then the windows.
namespace CoreWiring
{

// The hooks that reach the libraries work on these, which outlive them (or
// are replaced by the next install).
void install(Libraries &libraries);

} // namespace CoreWiring
