list(APPEND VAZ8_CORE_SOURCES
  widgets/CwkVirCont.cpp
  widgets/CwkVirContGestures.cpp
  widgets/CwkVirContPanel.cpp
)
