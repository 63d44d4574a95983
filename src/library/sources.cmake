list(APPEND VAZ8_CORE_SOURCES
  library/CategoryBlocks.cpp
  library/Default_Load_Save_Module.cpp
  library/LibraryFormat.cpp
  library/Libraries.cpp
  library/Library_Class.cpp
  library/Library_StackClass.cpp
  library/Pre_Load_Module.cpp
  library/ProgramImport.cpp
  library/QSnapShots.cpp
  library/Rename.cpp
)
list(APPEND VAZ8_UI_SOURCES
  library/ui/AddToWin.cpp
  library/ui/ChosenRowsList.cpp
  library/ui/LibraryMenu.cpp
  library/ui/LibraryListBox.cpp
  library/ui/LibraryRows.cpp
  library/ui/ListBox_ProgLib_Class.cpp
  library/ui/ListBox_Prog_Class.cpp
  library/ui/ListBox_StackLib_Class.cpp
  library/ui/ListBox_StackProg_Class.cpp
  library/ui/SNAP.cpp
  library/ui/renwin.cpp
)
