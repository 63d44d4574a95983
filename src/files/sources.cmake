list(APPEND VAZ8_CORE_SOURCES
  files/BankCommands.cpp
  files/File_Manager.cpp
  files/Files_Module.cpp
  files/PROG_Lib_Module.cpp
  files/K7_FileTypes.cpp
  files/Seq_Module.cpp
  files/VAV_Class.cpp
)
