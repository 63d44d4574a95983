list(APPEND VAZ8_CORE_SOURCES
  app/CoreWiring.cpp
  app/StartUp.cpp
)
list(APPEND VAZ8_UI_SOURCES
  app/ui/App.cpp
  app/ui/LibraryWiring.cpp
  app/ui/MesQ.cpp
  app/ui/PhantomWiring.cpp
  app/ui/ShownReport.cpp
  app/ui/StackManagerWiring.cpp
  app/ui/ControlWiring.cpp
  app/ui/Wiring.cpp
)
