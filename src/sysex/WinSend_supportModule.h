#pragma once

#include <QtGlobal>

// The send windows' pacing, as far as the settings file keeps it: the gap
// between two paced SysEx messages. The send queues build on this.
namespace WinSend_supportModule
{

// Milliseconds, 1 to 1000 once the settings are read.
extern qint64 TimerSpoolPeriod;

void reset();

} // namespace WinSend_supportModule
