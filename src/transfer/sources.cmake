list(APPEND VAZ8_CORE_SOURCES
  transfer/WinSend_supportModule.cpp
  transfer/GroupTransmit.cpp
)
