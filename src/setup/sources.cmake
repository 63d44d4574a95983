list(APPEND VAZ8_CORE_SOURCES
  setup/Global_Module.cpp
)
list(APPEND VAZ8_UI_SOURCES
  setup/ui/SetupWiring.cpp
)
