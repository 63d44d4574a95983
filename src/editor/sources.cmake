list(APPEND VAZ8_CORE_SOURCES
  editor/Group_Voice_Module.cpp
  editor/MenuTable.cpp
  editor/Stack_Module.cpp
)
