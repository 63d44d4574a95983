list(APPEND VAZ8_CORE_SOURCES
  app/AtomicFile.cpp
  app/BundleData.cpp
  app/Dialogs.cpp
  app/FactoryData.cpp
  app/Miscellenous.cpp
  app/newUpdateModule.cpp
  app/PrefStore_Module.cpp
  app/Preferences_Module.cpp
  app/SettingsText.cpp
)
list(APPEND VAZ8_UI_SOURCES
  app/ui/BundleArt.cpp
  app/ui/BundlePictures.cpp
)
list(APPEND VAZ8_CORE_SOURCES
  app/HexText.cpp
  app/Log.cpp
  app/ResetAll.cpp
  app/StartUp.cpp
)
list(APPEND VAZ8_UI_SOURCES
  app/ui/App.cpp
  app/ui/Diagnostics.cpp
  app/ui/FitText.cpp
  app/ui/IntroCon.cpp
  app/ui/MesQ.cpp
  app/ui/PrefWin.cpp
  app/ui/SingleWindow.cpp
  app/ui/Wiring.cpp
)
# The main editor window with its top bar and menu bar.
list(APPEND VAZ8_UI_SOURCES
  editor/ui/EditX.cpp
  editor/ui/EditXMenus.cpp
  editor/ui/MainWindowWiring.cpp
  editor/ui/CommandWiring.cpp
  editor/ui/MenuEdit.cpp
  editor/ui/StatusLabel.cpp
  editor/ui/TopFrame.cpp
)
