#pragma once

// Connects the protocol at start-up: complete SysEx from the MIDI input goes
// to the receive dispatcher.
namespace SysexWiring
{

void install();

} // namespace SysexWiring
