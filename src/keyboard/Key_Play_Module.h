#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

#include "base/Hook.h"

// Notes from the letter keys of the computer keyboard, laid out like a piano:
// z x c v b n m the naturals of one octave, s d g h j its sharps; o and p move
// the octave, u and i the velocity, the space bar silences every channel.
// A key counts as held from its first key-down until the key scan finds it
// up; each held note key remembers the note it started, so the note-off
// always ends that note, whatever the octave is by then.
namespace Key_Play_Module
{

// What note playing asks of windows above it.
struct Hooks {
    // The one-second pop-up that announces a new octave or velocity.
    Hook<void(const QString &text)> showStatus{"Key_Play_Module::showStatus"};
    // Starts the main window's key scan, which calls releaseNotes() until
    // no key is held.
    Hook<void()> armKeyScan{"Key_Play_Module::armKeyScan"};
    // Lights or releases a key of the V-Piano; called only once that window
    // was opened.
    Hook<void(qint64 note)> lightKey{"Key_Play_Module::lightKey"};
    Hook<void(qint64 note)> unlightKey{"Key_Play_Module::unlightKey"};
};
Hooks &hooks();

// Codes of the physical keys (the macOS virtual key codes of an ANSI
// keyboard, by which the key table knows its keys); 0 to 256.
constexpr int KeyCodes = 257;
// The keys held (NOTE_KEY) and the note each started (SentNote) are the
// keyboard session's (KeyboardSession); these work on the one installed.

// Acts on a typed key of the table (its first byte decides, so the letters
// act in lower case only); true when note playing took the key.
bool PlayNoteON(const QString &key);
// Starts the note of a semitone above the octave base for a key code.
void Play_Key_Note_On(qint64 semitone, qint64 code);
// Releases a held key: a note key ends the note it started.
void PlayNoteOff(qint64 code);

// The key table: the code of the physical key of a typed byte, -1 for a
// byte the table does not know.
int keyCode(int byte);
// The semitone of a note key's code, -1 for any other code.
int semitoneOf(int code);

// Whether the physical keys are down, as the key events tell (the window
// system has no query of a key's state at any moment): a key taken by the
// table is down until its release comes in, or until the editor loses the
// keyboard.
void keyReleased(int code);
void allKeysReleased();
bool isKeyDown(int code);

// The key scan: releases every held key that is no longer down, in
// ascending code order; true while any key is still down.
bool releaseNotes();

} // namespace Key_Play_Module

namespace Key_Piano_Module
{
// Offers a typed key to note playing: true when the key was taken,
// otherwise Shortcut_MAC's answer. The flag has no other use.
bool isShortcut(const QString &key, bool flag);
// Answers false for every key.
bool Shortcut_MAC(const QString &key, bool flag);
} // namespace Key_Piano_Module

namespace CaptionModule
{
// A note's name with its octave number: 0 gives C0, 36 C3, 61 C#5, 127 G10.
QString KeyListCol(qint64 note);
} // namespace CaptionModule
