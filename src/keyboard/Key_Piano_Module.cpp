#include "keyboard/Key_Piano_Module.h"

namespace Key_Piano_Module {

qint64 MIDI_CH = 0;

void reset()
{
    MIDI_CH = 0;
}

} // namespace Key_Piano_Module
