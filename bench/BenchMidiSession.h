#pragma once

#include <memory>

#include "base/QuitState.h"
#include "midi/MidiSession.h"
#include "setup/Preferences.h"

// The bench process's MIDI session, preferences and quit state, which
// main() would make for the run: made anew each time a case starts from a
// reset, as a test makes its own, so a case finds no port, input state or
// setting an earlier case left.
inline MidiSession &freshBenchMidiSession()
{
    struct Own {
        MidiSession midi;
        MidiSession::Installed installed{midi};
        Preferences prefs;
        Preferences::Installed prefsInstalled{prefs};
        QuitState quit;
        QuitState::Installed quitInstalled{quit};
    };
    static std::unique_ptr<Own> kept;
    kept.reset();
    kept = std::make_unique<Own>();
    return kept->midi;
}
