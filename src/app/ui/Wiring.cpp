#include "app/ui/Wiring.h"

#include "setup/ui/SetupWiring.h"

namespace Wiring
{

void install()
{
    installSetup();
}

QStringList waitingForWindows()
{
    return {};
}

} // namespace Wiring
