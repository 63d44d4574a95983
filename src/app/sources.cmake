list(APPEND VAZ8_CORE_SOURCES
  app/AtomicFile.cpp
)
