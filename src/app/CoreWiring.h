#pragma once

class Libraries;

// Where the floors of the logic are joined. A lower floor never includes a
// higher one: what it hands up or asks it reaches through a hook, and this is
// the one place that binds those hooks to the modules that answer them (the
// model's way out to the MIDI and SysEx layers, complete SysEx to the receive
// dispatcher, the library's category names, the panel controls' services).
// Wiring::install() installs it first, then the windows; a test joins the
// floors as the running editor does (joinFloors()).
namespace CoreWiring
{

// The hooks that reach the libraries work on these, which outlive them (or
// are replaced by the next install).
void install(Libraries &libraries);

// Every hook uninstalled, then install(): the logic's floors joined on
// libraries with no hook an earlier test or window installed. The state is
// the sessions', which their owner makes fresh (main() for the run, each
// test for itself); a test that needs the model as start-up builds it
// without stored files calls ModelState::startUp() after this.
void joinFloors(Libraries &libraries);

} // namespace CoreWiring
