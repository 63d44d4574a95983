list(APPEND VAZ8_CORE_SOURCES
  model/Declarations.cpp
  model/Declaration_Module.cpp
  model/Extra_FunctionsModule.cpp
  model/InitialProgram.cpp
  model/ModeControls.cpp
  model/ModelEvents.cpp
  model/ModelHooks.cpp
  model/ModelSend.cpp
  model/ModelState.cpp
  model/ParamAccess.cpp
  model/ParamDefs.cpp
  model/Program_Module.cpp
  model/VAV_Mode_Module.cpp
  model/VAV_Module.cpp
  model/VAV_Program.cpp
  model/Zov_2_Module.cpp
  model/newStackModule.cpp
)
list(APPEND VAZ8_UI_SOURCES
  model/ui/ModelPopups.cpp
  model/ui/ProgramRows.cpp
  model/ui/WindowCentring.cpp
)
