list(APPEND VAZ8_CORE_SOURCES
  editor/ManagerMenuTable.cpp
  editor/MenuTable.cpp
)
list(APPEND VAZ8_UI_SOURCES
  editor/ui/BankList_cont.cpp
  editor/ui/CatBankCont.cpp
  editor/ui/ModPop.cpp
  editor/ui/EditACon.cpp
  editor/ui/EditViewModule.cpp
  editor/ui/EditX.cpp
  editor/ui/EditXMenus.cpp
  editor/ui/EditorWiring.cpp
  editor/ui/EnvClass.cpp
  editor/ui/IntroCon.cpp
  editor/ui/MainWindowWiring.cpp
  editor/ui/MenuEdit.cpp
  editor/ui/PRBK_cont.cpp
  editor/ui/Section_Class.cpp
  editor/ui/Section_STK_Class.cpp
  editor/ui/StackCont.cpp
  editor/ui/StackList_cont.cpp
  editor/ui/StackWiring.cpp
  editor/ui/StatusLabel.cpp
  editor/ui/TopFrame.cpp
  editor/ui/VoicesCont.cpp
  editor/ui/WindowMenus.cpp
)
