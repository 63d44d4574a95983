list(APPEND VAZ8_CORE_SOURCES
  sysex/ZUR_Zip.cpp
  sysex/SysexMessage.cpp
  sysex/SysexHooks.cpp
  sysex/ZUR_MIDI_Module.cpp
  sysex/Rec_Midi_Module.cpp
  sysex/StackTransfer.cpp
  sysex/Transfer.cpp
  sysex/BankReceive.cpp
  sysex/ZZZZZ.cpp
  sysex/ZZZZZ_Groups.cpp
  sysex/ZUR_Format.cpp
  sysex/SysexWiring.cpp
)
list(APPEND VAZ8_UI_SOURCES
  sysex/ui/M_REC.cpp
  sysex/ui/SysexWindows.cpp
)
