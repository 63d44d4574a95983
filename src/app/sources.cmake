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
# The one part that talks to another run of the editor (the local socket a
# second start reaches): the only code that links Qt Network.
list(APPEND VAZ8_NETWORK_SOURCES
  app/ui/RunningEditor.cpp
)
