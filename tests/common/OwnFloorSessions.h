#pragma once

#include "files/FilesSession.h"
#include "keyboard/KeyboardSession.h"
#include "lists/ListsSession.h"
#include "search/SearchSession.h"
#include "tools/ToolsSession.h"

// The state of the floors above the programs that main() keeps for a run
// (the lists' drag controllers, exchange slots and view mode; the files'
// staged set, last dialogs and template lists; the tools' engines and
// morph steps; the keys held; the search settings), made fresh and
// installed while it lives; the sessions installed before come back when it
// goes. The shared test mains hold one for every test, the fuzz
// harness one for every input.
struct OwnFloorSessions {
    ListsSession lists;
    ListsSession::Installed listsInstalled{lists};
    FilesSession files;
    FilesSession::Installed filesInstalled{files};
    ToolsSession tools;
    ToolsSession::Installed toolsInstalled{tools};
    KeyboardSession keyboard;
    KeyboardSession::Installed keyboardInstalled{keyboard};
    SearchSession search;
    SearchSession::Installed searchInstalled{search};
};
