list(APPEND VAZ8_CORE_SOURCES
  midi/BoundedCalls.cpp
  midi/JackConnectionWait.cpp
  midi/JackServerWatch.cpp
  midi/LoopbackPortLayer.cpp
  midi/MIDISettings.cpp
  midi/MIDITimerSet.cpp
  midi/MIDI_Input.cpp
  midi/MIDI_Module.cpp
  midi/MIDI_Port_Module.cpp
  midi/MIDI_Receive.cpp
  midi/MIDI_Select.cpp
  midi/MidiPortLayer.cpp
  midi/MidiSession.cpp
  midi/RtMidiPortLayer.cpp
  midi/SendRefusals.cpp
  midi/SysexPacer.cpp
)
list(APPEND VAZ8_UI_SOURCES
  midi/ui/MIDIIndicator.cpp
)
