list(APPEND VAZ8_CORE_SOURCES
  keyboard/Key_Play_Module.cpp
)
list(APPEND VAZ8_UI_SOURCES
  keyboard/ui/GrandPiano_Class.cpp
  keyboard/ui/KeyboardWiring.cpp
  keyboard/ui/ParameterP.cpp
  keyboard/ui/StatWin.cpp
  keyboard/ui/VPiano.cpp
)
