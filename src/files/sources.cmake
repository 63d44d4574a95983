list(APPEND VAZ8_CORE_SOURCES
  files/SysexClass.cpp
)
