#include "model/Key_Piano_Module.h"

#include "model/ModelSend.h"

namespace Key_Piano_Module
{

qint64 MIDI_CH = 0;
qint64 MIDIVolume = 100;
qint64 octave = 36;
bool VPiano_Win = false;

void setChannel(qint64 channel)
{
    MIDI_CH = (channel > 15 || channel < 0) ? 0 : channel;
}

void Set_Silence()
{
    for (int channel = 0; channel < 16; ++channel)
        ModelSend::Send_CC(0xB0 + channel, 123, 0);
}

void reset()
{
    MIDI_CH = 0;
    MIDIVolume = 100;
    octave = 36;
    VPiano_Win = false;
}

} // namespace Key_Piano_Module
