#pragma once

// Connects the protocol to its neighbours at start-up: complete SysEx from
// the MIDI input goes to the receive dispatcher, and the program model's
// requests, packing and program writes come here.
namespace SysexWiring {

void install();

} // namespace SysexWiring
