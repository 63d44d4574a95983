#include "sysex/WinSend_supportModule.h"

namespace WinSend_supportModule
{

qint64 TimerSpoolPeriod = 0;

void reset()
{
    TimerSpoolPeriod = 0;
}

} // namespace WinSend_supportModule
