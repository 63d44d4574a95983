#include "app/ui/Wiring.h"

#include "library/ui/LibraryWiring.h"
#include "setup/ui/SetupWiring.h"

namespace Wiring
{

void install()
{
    installSetup();
    installLibrary();
}

QStringList waitingForWindows()
{
    return {};
}

} // namespace Wiring
