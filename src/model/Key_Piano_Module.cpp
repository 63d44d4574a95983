/*
 * Keeps the session's keyboard channel zero-based and silences notes on every channel, whichever
 * one is set.
 */
#include "model/Key_Piano_Module.h"

#include "model/ModelSend.h"
#include "model/ProgramSession.h"

namespace Key_Piano_Module
{

void setChannel(qint64 channel)
{
    ProgramSession::current().MIDI_CH = (channel > 15 || channel < 0) ? 0 : channel;
}

void Set_Silence()
{
    // The status byte carries the channel in its low four bits: channel 3 gives 0xB3.
    for (int channel = 0; channel < 16; ++channel)
        ModelSend::Send_CC(0xB0 + channel, 123, 0);
}

} // namespace Key_Piano_Module
