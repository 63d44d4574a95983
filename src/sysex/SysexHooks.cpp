#include "sysex/SysexHooks.h"

#include "base/Dialogs.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "model/BankNames.h"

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

bool Send_R_Sysex(const QByteArray &message)
{
    if (theHooks.sendSysex) {
        theHooks.sendSysex(message);
        return true;
    }
    return MIDI_Module::Send_R_Sysex(message);
}

bool outputReady()
{
    return theHooks.sendSysex || MIDI_Port_Module::OutputReady();
}

bool checkConnection()
{
    if (outputReady())
        return true;
    Dialogs::message(QStringLiteral("Check connection."));
    return false;
}

} // namespace SysexHooks
