list(APPEND VAZ8_CORE_SOURCES
  lists/Bank_Module.cpp
  lists/drag_Class_Prg.cpp
  lists/drag_Class_Stk.cpp
  lists/NewLibrary_Module.cpp
)
list(APPEND VAZ8_UI_SOURCES
  lists/ui/CwkGridCont.cpp
  lists/ui/List_Box_Class.cpp
  lists/ui/MidiListClass.cpp
  lists/ui/ProgramDragPicture.cpp
)
