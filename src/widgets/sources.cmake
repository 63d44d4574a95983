list(APPEND VAZ8_CORE_SOURCES
  widgets/CwkVirCont.cpp
  widgets/CwkVirContGestures.cpp
  widgets/CwkVirContPanel.cpp
  widgets/CwkVirContServices.cpp
  widgets/ScrollGeometry.cpp
)
list(APPEND VAZ8_UI_SOURCES
  widgets/ui/CwkVirContPainter.cpp
  widgets/ui/PictureDraw.cpp
  widgets/ui/PopupMenu.cpp
  widgets/ui/CwkBut.cpp
  widgets/ui/GesturePanel.cpp
  widgets/ui/LedCheck.cpp
  widgets/ui/LedCheckClassStack.cpp
  widgets/ui/rev_Module.cpp
  widgets/ui/ListLink.cpp
  widgets/ui/HorScrollClass.cpp
  widgets/ui/LscrollClass.cpp
  widgets/ui/PictureScroll.cpp
  widgets/ui/ScrollCont.cpp
  widgets/ui/Wood_Class.cpp
  widgets/ui/MSButton.cpp
  widgets/ui/ArrowButton.cpp
  widgets/ui/MChannelClass.cpp
)
