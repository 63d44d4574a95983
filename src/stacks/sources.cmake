list(APPEND VAZ8_CORE_SOURCES
  stacks/NewStackFunModule.cpp
  stacks/PATCH_Class.cpp
  stacks/StackFiles.cpp
  stacks/StackHooks.cpp
  stacks/StackSession.cpp
  stacks/TimerWriteStackClass.cpp
)
list(APPEND VAZ8_UI_SOURCES
  stacks/ui/StackRows.cpp
)
