#include "sysex/SysexHooks.h"

#include "base/Dialogs.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "model/BankNames.h"
#include "sysex/SysexSession.h"

namespace SysexHooks
{

Hooks &hooks()
{
    return SysexSession::current().hooks;
}

bool Send_sysex(const QByteArray &message)
{
    if (!hooks().sendSysex)
        return MIDI_Module::Send_sysex(message);
    hooks().sendSysex(message);
    return true;
}

bool Send_R_Sysex(const QByteArray &message)
{
    if (hooks().sendSysex) {
        hooks().sendSysex(message);
        return true;
    }
    return MIDI_Module::Send_R_Sysex(message);
}

bool outputReady()
{
    return hooks().sendSysex || MIDI_Port_Module::OutputReady();
}

bool checkConnection()
{
    if (outputReady())
        return true;
    Dialogs::message(QStringLiteral("Check connection."));
    return false;
}

} // namespace SysexHooks
