#include "app/ResetAll.h"

#include "app/Dialogs.h"
#include "app/Miscellenous.h"
#include "app/Preferences_Module.h"
#include "app/newUpdateModule.h"
#include "editor/Group_Voice_Module.h"
#include "files/SysexClass.h"
#include "midi/MIDISettings.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "midi/ModuleNew.h"
#include "model/ModelState.h"
#include "stacks/STK_Program.h"
#include "stacks/StackHooks.h"
#include "stacks/TimerWriteStackClass.h"
#include "sysex/SysexHooks.h"
#include "sysex/ZUR_Format.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "sysex/ZZZZZ.h"
#include "tools/ToolEngines.h"
#include "transfer/WinSend_supportModule.h"
#include "widgets/CwkVirCont.h"

void resetAll()
{
    // Ports first: nothing may arrive while the model is taken down.
    MIDI_Port_Module::reset();
    MIDI_Module::reset();
    MIDISettings::reset();
    ModuleNew::reset();
    ZUR_MIDI_Module::reset();
    ZZZZZ::reset();
    ZUR_Format::reset();
    ZUR_FileL_Module::reset();
    TimerWriteStackClass::reset();
    StackHooks::reset();
    SysexHooks::reset();
    Dialogs::reset();
    Miscellenous::reset();
    newUpdateModule::reset();
    CwkVirCont::reset();
    Preferences_Module::reset();
    Group_Voice_Module::reset();
    WinSend_supportModule::reset();
    ModelState::reset();
    ToolEngines::reset();
}

void resetAndStartUp()
{
    resetAll();
    ModelState::startUp();
}
