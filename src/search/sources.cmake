list(APPEND VAZ8_CORE_SOURCES
  search/BankListing.cpp
  search/Finders.cpp
  search/SearchList.cpp
)
list(APPEND VAZ8_UI_SOURCES
  search/ui/BankPreview.cpp
  search/ui/ModPopMenus.cpp
  search/ui/ProgSearch.cpp
  search/ui/ResultWindows.cpp
)
