list(APPEND VAZ8_CORE_SOURCES
  setup/Global_Module.cpp
  setup/MIDISetup_Module.cpp
)
list(APPEND VAZ8_UI_SOURCES
  setup/ui/GlbWarning.cpp
  setup/ui/Glob_Con.cpp
  setup/ui/MIDI_IO.cpp
  setup/ui/SetupWiring.cpp
)
