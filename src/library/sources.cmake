list(APPEND VAZ8_CORE_SOURCES
  library/Patch_Man_Module.cpp
)
