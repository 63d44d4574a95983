list(APPEND VAZ8_CORE_SOURCES
  editor/Group_Voice_Module.cpp
  editor/MenuTable.cpp
  editor/ManagerMenuTable.cpp
  editor/SectionLists.cpp
  editor/Stack_Module.cpp
  editor/Cwk_STK_Cont.cpp
)
list(APPEND VAZ8_UI_SOURCES
  editor/ui/sryle_Module.cpp
  editor/ui/Graph_Module.cpp
  editor/ui/Section_Class.cpp
  editor/ui/Section_STK_Class.cpp
  editor/ui/StackCont.cpp
  editor/ui/StackWiring.cpp
  editor/ui/EnvClass.cpp
  editor/ui/OLEDClass.cpp
  editor/ui/EditACon.cpp
  editor/ui/VoicesCont.cpp
  editor/ui/StackList_cont.cpp
  editor/ui/EditViewModule.cpp
  editor/ui/EditorWiring.cpp
  editor/ui/WindowMenus.cpp
)
