#pragma once

#include <QtGlobal>

// The virtual keyboard's state that the lower floors read: the one MIDI
// channel every channel message of the editor goes out on, the velocity and
// octave of played notes, and whether the V-Piano window was opened.
namespace Key_Piano_Module
{

// 0 to 15.
extern qint64 MIDI_CH;
// Takes a channel of 0 to 15 as MIDI_CH; any other number is channel 0.
void setChannel(qint64 channel);
// Note-on velocity of the on-screen and computer keyboards, and the base
// note of the computer-keyboard octave.
extern qint64 MIDIVolume;
extern qint64 octave;
// The V-Piano window was opened once; from then on notes light its keys.
// Never cleared while the editor runs (closing the window only hides it).
extern bool VPiano_Win;

// All notes off (controller 123) on the 16 MIDI channels.
void Set_Silence();

void reset();

} // namespace Key_Piano_Module
