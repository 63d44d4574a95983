#include "base/Log.h"

// Debug and info messages are off unless the logging rules turn them on.
Q_LOGGING_CATEGORY(lcApp, "vaz8.app", QtWarningMsg)
Q_LOGGING_CATEGORY(lcModel, "vaz8.model", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSysex, "vaz8.sysex", QtWarningMsg)
Q_LOGGING_CATEGORY(lcMidi, "vaz8.midi", QtWarningMsg)
Q_LOGGING_CATEGORY(lcStacks, "vaz8.stacks", QtWarningMsg)
Q_LOGGING_CATEGORY(lcLibrary, "vaz8.library", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSetup, "vaz8.setup", QtWarningMsg)
Q_LOGGING_CATEGORY(lcFiles, "vaz8.files", QtWarningMsg)
Q_LOGGING_CATEGORY(lcPhantom, "vaz8.phantom", QtWarningMsg)
Q_LOGGING_CATEGORY(lcTools, "vaz8.tools", QtWarningMsg)
Q_LOGGING_CATEGORY(lcHooks, "vaz8.hooks", QtWarningMsg)
