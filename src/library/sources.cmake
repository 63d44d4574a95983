list(APPEND VAZ8_CORE_SOURCES
  library/Default_Load_Save_Module.cpp
  library/Patch_Man_Module.cpp
)
