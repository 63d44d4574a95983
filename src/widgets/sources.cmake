list(APPEND VAZ8_CORE_SOURCES
  widgets/CwkVirCont.cpp
  widgets/CwkVirContGestures.cpp
  widgets/CwkVirContPanel.cpp
)
list(APPEND VAZ8_UI_SOURCES
  widgets/ui/WidgetPictures.cpp
  widgets/ui/CwkVirContPainter.cpp
  # Stand-ins for the panel services the drawn controls need until the
  # program editor panels are built.
  editor/ui/sryle_Module.cpp
  editor/ui/Graph_Module.cpp
)
