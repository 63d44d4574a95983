#pragma once

#include <memory>

#include "base/QuitState.h"
#include "files/FilesSession.h"
#include "keyboard/KeyboardSession.h"
#include "lists/ListsSession.h"
#include "midi/MidiSession.h"
#include "search/SearchSession.h"
#include "setup/Preferences.h"
#include "tools/ToolsSession.h"

// The bench process's MIDI session, preferences, quit state and the upper
// floors' sessions, which main() would make for the run: made anew each time
// a case starts from a reset, as a test makes its own, so a case finds no
// port, input, setting, drag, file, tool, key or search state an earlier
// case left.
inline MidiSession &freshBenchMidiSession()
{
    struct Own {
        MidiSession midi;
        MidiSession::Installed installed{midi};
        Preferences prefs;
        Preferences::Installed prefsInstalled{prefs};
        QuitState quit;
        QuitState::Installed quitInstalled{quit};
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
    static std::unique_ptr<Own> kept;
    kept.reset();
    kept = std::make_unique<Own>();
    return kept->midi;
}
