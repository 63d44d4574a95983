#pragma once

#include <QtGlobal>

#include <array>

#include "base/FloorContext.h"
#include "keyboard/Key_Play_Module.h"

// Which keys of the computer keyboard play notes for a run: the keys held
// and the note each started. Start-up builds one for the run and installs
// it; a test installs a fresh one. A fresh one has no key held.
class KeyboardSession : public FloorContext<KeyboardSession>
{
  public:
    KeyboardSession() { SentNote.fill(-1); }
    KeyboardSession(const KeyboardSession &) = delete;
    KeyboardSession &operator=(const KeyboardSession &) = delete;

    // The keyboard floor's context: the session start-up installed for the
    // run (a test installs its own). The floor's free functions work on it.
    static KeyboardSession &current() { return installed("keyboard session"); }

    // Key_Play_Module's keys, by key code: true while a key of the table
    // has acted and is regarded as held.
    std::array<bool, Key_Play_Module::KeyCodes> NOTE_KEY{};
    // The note a held note key started; -1 when none.
    std::array<qint64, Key_Play_Module::KeyCodes> SentNote{};
    // Whether the physical key is down, as the key events tell.
    std::array<bool, Key_Play_Module::KeyCodes> down{};
    // The base note of the computer-keyboard octave.
    qint64 octave = 36;
    // The V-Piano window was opened once; from then on notes light its keys.
    // Never cleared while the editor runs (closing the window only hides it).
    bool VPiano_Win = false;
};
