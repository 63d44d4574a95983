list(APPEND VAZ8_CORE_SOURCES
  stacks/STK_Program.cpp
)
