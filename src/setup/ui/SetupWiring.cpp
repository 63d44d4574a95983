#include "setup/ui/SetupWiring.h"

#include "midi/MIDI_Module.h"
#include "setup/Global_Module.h"
#include "sysex/SysexHooks.h"

void installSetup()
{
    SysexHooks::hooks().mainDump = &Global_Module::Main_Dump;
    MIDI_Module::hooks().mainParameter = &Global_Module::MAIN_Parameter;
}
