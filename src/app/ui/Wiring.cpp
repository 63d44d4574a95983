#include "app/ui/Wiring.h"

#include "editor/ui/MainWindowWiring.h"
#include "library/ui/LibraryWiring.h"
#include "setup/ui/SetupWiring.h"

namespace Wiring
{

void install()
{
    installSetup();
    installLibrary();
    installMainWindow();
}

QStringList waitingForWindows()
{
    return mainWindowWaiting() + libraryWaiting();
}

} // namespace Wiring
