#include "sysex/SysexHooks.h"

#include "midi/MIDI_Module.h"
#include "model/Declaration_Module.h"

namespace SysexHooks
{

static Hooks theHooks;

Hooks &hooks()
{
    return theHooks;
}

void reset()
{
    AnyHook::clearAll("SysexHooks::");
    theHooks.sendSysex = nullptr;
}

bool Send_sysex(const QByteArray &message)
{
    if (!theHooks.sendSysex)
        return MIDI_Module::Send_sysex(message);
    theHooks.sendSysex(message);
    return true;
}

void Send_R_Sysex(const QByteArray &message)
{
    Declaration_Module::MIDIOutXBuffer = message;
    if (theHooks.sendSysex)
        theHooks.sendSysex(message);
    else
        MIDI_Module::Send_R_Sysex(message);
}

} // namespace SysexHooks
