list(APPEND VAZ8_CORE_SOURCES
  setup/Global_Module.cpp
)
