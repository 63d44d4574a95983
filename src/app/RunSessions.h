#pragma once

#include "base/Dialogs.h"
#include "base/QuitState.h"
#include "files/FilesSession.h"
#include "keyboard/KeyboardSession.h"
#include "lists/ListsSession.h"
#include "midi/MidiSession.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "search/SearchSession.h"
#include "setup/Preferences.h"
#include "stacks/StackSession.h"
#include "sysex/SysexSession.h"
#include "tools/ToolsSession.h"

// The state of the floors above the programs (the lists' drag controllers,
// exchange slots and view mode; the files' staged set, last dialogs and
// template lists; the tools' engines and morph steps; the keys held; the
// search settings), made fresh and installed while it lives; the sessions
// installed before come back when it goes. Part of the run's sessions; the
// fuzz harness also makes it alone for every input.
struct UpperFloorSessions {
    InstalledSession<ListsSession> lists;
    InstalledSession<FilesSession> files;
    InstalledSession<ToolsSession> tools;
    InstalledSession<KeyboardSession> keyboard;
    InstalledSession<SearchSession> search;
};

// What a run keeps of the logic floors' state: each floor's session, made
// fresh and installed as that floor's context while this lives, the one
// installed before coming back when it goes. main() keeps one for the run
// (with the windows' part on top, EditorRunSessions), the shared test mains
// make one for every test and the bench one at each reset point. They are
// made in this order and go in the reverse: the SysEx and stack sessions,
// which end what still waits or writes, go before the programs and the ports
// they work on.
struct RunSessions {
    InstalledSession<MidiSession> midi;
    InstalledSession<ProgramSession> programs;
    InstalledSession<PanelLayout> layout;
    InstalledSession<Preferences> prefs;
    InstalledSession<QuitState> quit;
    InstalledSession<DialogSession> dialogs;
    UpperFloorSessions floors;
    InstalledSession<SysexSession> sysex;
    InstalledSession<StackSession> stacks;
};
