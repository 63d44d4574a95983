#pragma once

#include <QLoggingCategory>

// One logging category per subsystem, each for what that subsystem refuses
// or fails at:
//   app      quit steps that could not save, start-up steps left at defaults
//   model    program images and messages refused
//   sysex    dumps refused and why, messages not handled (debug)
//   midi     port errors with the MIDI library's own text, paced sends cut short
//   stacks, library, phantom, tools, setup   files and settings refused or not saved
//   files    saves of files the user named that failed
//   hooks    hooks reached unset, commands waiting for their windows
// Only warnings and worse show by default; QT_LOGGING_RULES="vaz8.*.debug=true"
// shows the rest.
Q_DECLARE_LOGGING_CATEGORY(lcApp)
Q_DECLARE_LOGGING_CATEGORY(lcModel)
Q_DECLARE_LOGGING_CATEGORY(lcSysex)
Q_DECLARE_LOGGING_CATEGORY(lcMidi)
Q_DECLARE_LOGGING_CATEGORY(lcStacks)
Q_DECLARE_LOGGING_CATEGORY(lcLibrary)
Q_DECLARE_LOGGING_CATEGORY(lcSetup)
Q_DECLARE_LOGGING_CATEGORY(lcFiles)
Q_DECLARE_LOGGING_CATEGORY(lcPhantom)
Q_DECLARE_LOGGING_CATEGORY(lcTools)
Q_DECLARE_LOGGING_CATEGORY(lcHooks)
