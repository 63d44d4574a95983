list(APPEND VAZ8_CORE_SOURCES
  widgets/ScrollGeometry.cpp
)
list(APPEND VAZ8_UI_SOURCES
  widgets/ui/ArrowButton.cpp
  widgets/ui/CatBox_Class.cpp
  widgets/ui/CwkBut.cpp
  widgets/ui/CwkVirContPainter.cpp
  widgets/ui/GesturePanel.cpp
  widgets/ui/Graph_Module.cpp
  widgets/ui/HorScrollClass.cpp
  widgets/ui/LedCheck.cpp
  widgets/ui/LedCheckClassStack.cpp
  widgets/ui/List_BoxClass.cpp
  widgets/ui/ListLink.cpp
  widgets/ui/LscrollClass.cpp
  widgets/ui/MChannelClass.cpp
  widgets/ui/MSButton.cpp
  widgets/ui/OLEDClass.cpp
  widgets/ui/ModelPopups.cpp
  widgets/ui/PictureDraw.cpp
  widgets/ui/PictureScroll.cpp
  widgets/ui/PopupMenu.cpp
  widgets/ui/ScrollBarGroove.cpp
  widgets/ui/ScrollCont.cpp
  widgets/ui/Wood_Class.cpp
  widgets/ui/rev_Module.cpp
)
