list(APPEND VAZ8_CORE_SOURCES
  phantom/PhantomBanks.cpp
  phantom/PhantomClass.cpp
  phantom/PhantomFormat.cpp
  phantom/PhantomPrograms.cpp
)
list(APPEND VAZ8_UI_SOURCES
  phantom/ui/PhanSnd.cpp
  phantom/ui/PhantomLists.cpp
  phantom/ui/Phantom_control.cpp
)
