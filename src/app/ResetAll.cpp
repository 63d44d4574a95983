#include "app/ResetAll.h"

#include "app/CoreWiring.h"
#include "base/Dialogs.h"
#include "base/Hook.h"
#include "files/File_Manager.h"
#include "files/Files_Module.h"
#include "files/Seq_Module.h"
#include "keyboard/Key_Play_Module.h"
#include "model/Cwk_STK_Cont.h"
#include "model/ModelState.h"
#include "model/STK_Program.h"
#include "search/Finders.h"
#include "search/Search_Module.h"
#include "stacks/StackHooks.h"
#include "stacks/TimerWriteStackClass.h"
#include "sysex/SysexClass.h"
#include "sysex/SysexHooks.h"
#include "sysex/WinSend_supportModule.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "sysex/ZZZZZ.h"
#include "tools/MorpherModule.h"
#include "tools/ToolEngines.h"

namespace
{

// The MIDI layer is not here: it is the MIDI session's, which its owner
// makes fresh (main() for the run, each test for itself).
constexpr ResetStep steps[] = {
    &Key_Play_Module::reset, &ZUR_MIDI_Module::reset,
    &ZZZZZ::reset,           &ZUR_FileL_Module::reset,
    &File_Manager::reset,    &Files_Module::reset,
    &Seq_Module::reset,      &TimerWriteStackClass::reset,
    &StackHooks::reset,      &SysexHooks::reset,
    &Dialogs::reset,         &WinSend_supportModule::reset,
    &ModelState::reset,      &Cwk_STK_Cont::resetControlHooks,
    &ToolEngines::reset,     &Search_Module::reset,
    &ModPop::reset,          &MorpherModule::reset,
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
