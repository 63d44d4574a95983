list(APPEND VAZ8_CORE_SOURCES
  setup/ConnectionWatch.cpp
  setup/MIDISetup_Module.cpp
  setup/Preferences_Module.cpp
)
list(APPEND VAZ8_UI_SOURCES
  setup/ui/GlbWarning.cpp
  setup/ui/Glob_Con.cpp
  setup/ui/MIDI_IO.cpp
  setup/ui/PrefWin.cpp
  setup/ui/SetupWiring.cpp
)
