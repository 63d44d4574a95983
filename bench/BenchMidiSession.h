#pragma once

#include <memory>

#include "base/QuitState.h"
#include "lists/ListsSession.h"
#include "midi/MidiSession.h"
#include "setup/Preferences.h"

// The bench process's MIDI session, preferences, quit state and the upper
// floors' sessions, which main() would make for the run: made anew each time
// a case starts from a reset, as a test makes its own, so a case finds no
// port, input state, setting, drag or view state an earlier case left.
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
    };
    static std::unique_ptr<Own> kept;
    kept.reset();
    kept = std::make_unique<Own>();
    return kept->midi;
}
