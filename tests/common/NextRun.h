#pragma once

#include "base/FloorContext.h"
#include "base/QuitState.h"
#include "files/FilesSession.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "setup/Preferences.h"
#include "tools/ToolsSession.h"

// What a start reads its stores into and the quit writes from, fresh, for a
// run of the editor that a test starts again in its middle: the programs
// and their panels' layout,
// the preferences, the quit's state, the files' and the tools' sessions.
// The sessions before come back when it goes. The MIDI session is not part
// of it: a test decides whether the ports live on from run to run
// (OwnMidiSession when they do not).
struct NextRun {
    InstalledSession<ProgramSession> programs;
    InstalledSession<PanelLayout> layout;
    InstalledSession<Preferences> prefs;
    InstalledSession<QuitState> quit;
    InstalledSession<FilesSession> files;
    InstalledSession<ToolsSession> tools;
};
