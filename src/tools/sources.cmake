list(APPEND VAZ8_CORE_SOURCES
  tools/EngineSettingsFormat.cpp
  tools/GeneratParClass.cpp
  tools/ToolEngines.cpp
)
