list(APPEND VAZ8_CORE_SOURCES
  app/AtomicFile.cpp
  app/BundleData.cpp
  app/Dialogs.cpp
  app/FactoryData.cpp
  app/PrefStore_Module.cpp
)
list(APPEND VAZ8_UI_SOURCES
  app/ui/BundleArt.cpp
  app/ui/BundlePictures.cpp
)
