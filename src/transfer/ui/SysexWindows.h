#pragma once

// Installs, at start-up, the windows the SysEx layer reaches through its
// hooks: the group-transmit window for bank transmissions and the Write
// Program dialog.
namespace SysexWindows
{

void install();

} // namespace SysexWindows
