list(APPEND VAZ8_CORE_SOURCES
  stacks/Module_Plus.cpp
  stacks/NewStackFunModule.cpp
  stacks/PATCH_Class.cpp
  stacks/STK_Program.cpp
  stacks/STP_Class.cpp
  stacks/StackFiles.cpp
  stacks/StackHooks.cpp
  stacks/TimerWriteStackClass.cpp
)
