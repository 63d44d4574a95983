list(APPEND VAZ8_CORE_SOURCES
  library/Default_Load_Save_Module.cpp
  library/LibraryFormat.cpp
  library/Library_Class.cpp
  library/Patch_Man_Module.cpp
  library/Pre_Load_Module.cpp
  library/QSnapShots.cpp
)
