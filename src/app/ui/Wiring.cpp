#include "app/ui/Wiring.h"

namespace Wiring
{

void install()
{
}

QStringList waitingForWindows()
{
    return {};
}

} // namespace Wiring
