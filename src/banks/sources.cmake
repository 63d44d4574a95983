list(APPEND VAZ8_UI_SOURCES
  banks/ui/S_BANK.cpp
  banks/ui/S_BANKPanels.cpp
)
