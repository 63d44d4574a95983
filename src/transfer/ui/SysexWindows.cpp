#include "transfer/ui/SysexWindows.h"

#include "sysex/SysexHooks.h"
#include "transfer/ui/M_GrpTRN.h"

namespace SysexWindows
{

void install()
{
    SysexHooks::hooks().showGroupTransmit = [](const QString &title, bool startNow) {
        M_GrpTRN::instance().ShowAndSend(title, startNow);
    };
}

} // namespace SysexWindows
