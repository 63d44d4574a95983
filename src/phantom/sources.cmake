list(APPEND VAZ8_CORE_SOURCES
  phantom/PhantomClass.cpp
  phantom/PhantomFormat.cpp
)
