#include "sysex/SysexHooks.h"

#include "base/Dialogs.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "model/BankNames.h"
#include "sysex/SysexSession.h"
#include "sysex/ZUR_MIDI_Module.h"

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

bool outputReadyAfresh()
{
    // These sends are rare and change what the editor holds of the
    // instrument's memory: the output is looked at afresh rather than
    // trusted from the watch's last look, up to a second old, since the
    // system takes the messages of a port whose program has gone.
    if (!hooks().sendSysex)
        ZUR_MIDI_Module::outputWent();
    return outputReady();
}

bool checkConnection()
{
    if (outputReadyAfresh())
        return true;
    Dialogs::message(QStringLiteral("Check connection."));
    return false;
}

} // namespace SysexHooks
