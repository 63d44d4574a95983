#pragma once

#include <QtGlobal>

// The virtual keyboard's functions on the model's side; the channel they
// set (MIDI_CH) is the program session's.
namespace Key_Piano_Module
{

// Takes a channel of 0 to 15 as MIDI_CH; any other number is channel 0.
void setChannel(qint64 channel);

// All notes off (controller 123) on the 16 MIDI channels.
void Set_Silence();

} // namespace Key_Piano_Module
