list(APPEND VAZ8_CORE_SOURCES
  sysex/ZUR_Zip.cpp
  sysex/SysexMessage.cpp
)
