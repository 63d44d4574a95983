list(APPEND VAZ8_CORE_SOURCES
  banks/MenuBankRows.cpp
)
list(APPEND VAZ8_UI_SOURCES
  banks/ui/ManagerParts.cpp
  banks/ui/P_BANK.cpp
  banks/ui/P_BANK_Commands.cpp
  banks/ui/S_BANK.cpp
  banks/ui/S_BANKPanels.cpp
)
