list(APPEND VAZ8_CORE_SOURCES
  tools/EngineSettingsFormat.cpp
  tools/ExclusionFilter.cpp
  tools/GeneratParClass.cpp
  tools/PadPresetClass.cpp
  tools/ToolEngines.cpp
)
list(APPEND VAZ8_UI_SOURCES
  tools/ui/GenFilters_cont.cpp
  tools/ui/SndMutCont.cpp
  tools/ui/ToolPanel.cpp
  tools/ui/MorpherCont.cpp
  tools/ui/MorphGraph.cpp
  tools/ui/FltGridCont.cpp
  tools/ui/Flt_Lib_Win.cpp
)
list(APPEND VAZ8_UI_SOURCES
  tools/ui/MousePad.cpp
  tools/ui/PadControl.cpp
  tools/ui/PatchMaker.cpp
  tools/ui/PatchMakerControls.cpp
)
