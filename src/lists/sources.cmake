list(APPEND VAZ8_UI_SOURCES
  lists/ui/MidiListClass.cpp
)
