#include "app/ResetAll.h"

#include "app/CoreWiring.h"
#include "base/Hook.h"
#include "model/ModelState.h"

void joinFloors(Libraries &libraries)
{
    // No hook stays installed from an earlier test or window; what the
    // logic's floors need of each other is joined again at once.
    AnyHook::clearAll();
    CoreWiring::install(libraries);
}

void resetAll(Libraries &libraries)
{
    joinFloors(libraries);
}

void resetAndStartUp(Libraries &libraries)
{
    resetAll(libraries);
    ModelState::startUp();
}
