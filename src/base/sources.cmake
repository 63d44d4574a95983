list(APPEND VAZ8_CORE_SOURCES
  base/AtomicFile.cpp
  base/BackgroundWrite.cpp
  base/BundleFolder.cpp
  base/Dialogs.cpp
  base/FloorContext.cpp
  base/HexText.cpp
  base/Keeper.cpp
  base/KeptSoon.cpp
  base/Log.cpp
  base/Miscellenous.cpp
  base/PrefStore_Module.cpp
  base/SaveSoon.cpp
  base/SettingsText.cpp
  base/Transfer.cpp
  base/WholeFile.cpp
)
list(APPEND VAZ8_UI_SOURCES
  base/ui/ArtCache.cpp
  base/ui/AskingWindow.cpp
  base/ui/BundleArt.cpp
  base/ui/BundlePictures.cpp
  base/ui/Diagnostics.cpp
  base/ui/FitText.cpp
  base/ui/PixelCopy.cpp
  base/ui/ShiftCommand.cpp
  base/ui/SingleWindow.cpp
)
