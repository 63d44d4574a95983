/*
 * Registers a plain function pointer as the MIDI layer's SysEx receiver.
 */
#include "sysex/SysexWiring.h"

#include "midi/MIDI_Module.h"
#include "sysex/Rec_Midi_Module.h"

namespace SysexWiring
{

void install()
{
    MIDI_Module::setSysexReceiver(&Rec_Midi_Module::MIDIExclRec);
}

} // namespace SysexWiring
