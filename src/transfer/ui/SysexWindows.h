#pragma once

// Installs, at start-up, the windows the SysEx layer reaches through its
// hooks: the group-transmit window for bank transmissions.
namespace SysexWindows
{

void install();

} // namespace SysexWindows
