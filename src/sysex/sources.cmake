list(APPEND VAZ8_CORE_SOURCES
  sysex/BankReceive.cpp
  sysex/Rec_Midi_Module.cpp
  sysex/STP_Class.cpp
  sysex/StoreWrites.cpp
  sysex/SysexClass.cpp
  sysex/SysexHooks.cpp
  sysex/SysexSession.cpp
  sysex/WinSend_supportModule.cpp
  sysex/ZUR_MIDI_Module.cpp
  sysex/ZZZZZ.cpp
  sysex/ZZZZZ_Groups.cpp
)
list(APPEND VAZ8_UI_SOURCES
  sysex/ui/M_REC.cpp
)
