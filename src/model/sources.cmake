list(APPEND VAZ8_CORE_SOURCES
  model/Declarations.cpp
)
