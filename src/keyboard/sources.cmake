list(APPEND VAZ8_CORE_SOURCES
  keyboard/Key_Piano_Module.cpp
)
