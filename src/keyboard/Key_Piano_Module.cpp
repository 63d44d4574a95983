/*
 * Start values of three play settings, which reset() puts back together.
 */
#include "keyboard/Key_Piano_Module.h"

namespace Key_Piano_Module
{

qint64 MIDI_CH = 0;
qint64 MIDIVolume = 100;
qint64 octave = 36;

void reset()
{
    MIDI_CH = 0;
    MIDIVolume = 100;
    octave = 36;
}

} // namespace Key_Piano_Module
