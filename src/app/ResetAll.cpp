#include "app/ResetAll.h"

#include "app/CoreWiring.h"
#include "base/Dialogs.h"
#include "base/Hook.h"
#include "model/Cwk_STK_Cont.h"
#include "model/ModelState.h"
#include "model/STK_Program.h"

namespace
{

// The MIDI and SysEx layers, the program session, the preferences, the quit
// state and the state of the lists, files, tools, keyboard and search floors
// are not here: each is an object its owner makes fresh (main() for the run,
// each test for itself).
constexpr ResetStep steps[] = {
    &Dialogs::reset,
    &ModelState::reset,
    &Cwk_STK_Cont::resetControlHooks,
};

} // namespace

std::span<const ResetStep> resetSteps()
{
    return steps;
}

void joinFloors(Libraries &libraries)
{
    // No hook stays installed from an earlier test or window; what the
    // logic's floors need of each other is joined again at once.
    AnyHook::clearAll();
    CoreWiring::install(libraries);
}

void resetAll(Libraries &libraries)
{
    for (const ResetStep step : resetSteps())
        step();
    joinFloors(libraries);
}

void resetAndStartUp(Libraries &libraries)
{
    resetAll(libraries);
    ModelState::startUp();
}
