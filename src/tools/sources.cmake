list(APPEND VAZ8_CORE_SOURCES
  tools/EngineSettingsFormat.cpp
  tools/ExclusionFilter.cpp
  tools/GeneratParClass.cpp
  tools/MorpherModule.cpp
  tools/ToolEngines.cpp
)
