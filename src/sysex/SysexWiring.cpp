#include "sysex/SysexWiring.h"

#include "midi/MIDI_Module.h"
#include "model/ModelSend.h"
#include "sysex/Rec_Midi_Module.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "sysex/ZZZZZ.h"

namespace SysexWiring {

void install()
{
    MIDI_Module::setSysexReceiver(&Rec_Midi_Module::MIDIExclRec);
    auto &model = ModelSend::hooks();
    model.Dump_Request = &ZUR_MIDI_Module::Dump_Request;
    model.Send_Write_Program = &ZZZZZ::Send_Write_Program;
}

} // namespace SysexWiring
