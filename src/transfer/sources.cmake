list(APPEND VAZ8_CORE_SOURCES
  transfer/GroupTransmit.cpp
  transfer/OsUpdate.cpp
  transfer/PacedQueue.cpp
  transfer/ProgramQueue.cpp
  transfer/ProgramWrite.cpp
  transfer/StackPatchWrite.cpp
  transfer/StackQueue.cpp
  transfer/StagedBanks.cpp
)
list(APPEND VAZ8_UI_SOURCES
  transfer/ui/M_GrpTRN.cpp
  transfer/ui/M_UP.cpp
  transfer/ui/PstLoader.cpp
  transfer/ui/PstLoaderParts.cpp
  transfer/ui/WinPatchSend.cpp
  transfer/ui/SendInterval.cpp
  transfer/ui/SendWindow.cpp
  transfer/ui/SysexWindows.cpp
  transfer/ui/SyxWin.cpp
  transfer/ui/WinSend.cpp
  transfer/ui/WinStackSend.cpp
  transfer/ui/WritePhantomContainer.cpp
  transfer/ui/WriteDialog.cpp
  transfer/ui/writePRG.cpp
  transfer/ui/writeSTK.cpp
)
