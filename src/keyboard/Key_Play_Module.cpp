/*
 * Turns typed letters into MIDI notes and ends each note once its key is up. PlayNoteON looks the
 * first byte up in the key table and either starts a note or moves octave or velocity, marking the
 * key held and down in the keyboard session and arming the key scan. A key release clears only the
 * down mark; the scan, releaseNotes(), then finds keys held but not down and sends their
 * note-offs. A keyboard session must be installed before keys are played.
 */
#include "keyboard/Key_Play_Module.h"

#include "keyboard/KeyboardSession.h"

#include "midi/MIDI_Module.h"
#include "model/Key_Piano_Module.h"
#include "setup/Preferences.h"

namespace Key_Play_Module
{

namespace
{

Hooks s_hooks;

KeyboardSession &keys()
{
    return KeyboardSession::current();
}

struct Key {
    int byte;
    int code;
    int semitone; // -1 for the octave and velocity keys
};

// The twelve note keys in semitone order, then o, p, u and i.
constexpr Key keyTable[] = {
    {'z', 6, 0},   {'s', 1, 1},   {'x', 7, 2},   {'d', 2, 3},   {'c', 8, 4},   {'v', 9, 5},
    {'g', 5, 6},   {'b', 11, 7},  {'h', 4, 8},   {'n', 45, 9},  {'j', 38, 10}, {'m', 46, 11},
    {'o', 31, -1}, {'p', 35, -1}, {'u', 32, -1}, {'i', 34, -1},
};

const Key *byByte(int byte)
{
    for (const Key &k : keyTable)
        if (k.byte == byte)
            return &k;
    return nullptr;
}

qint64 noteOf(qint64 semitone)
{
    // Caps at 127: with the base at 120, semitone 9 would give 129 and plays 127 instead.
    return qMin(KeyboardSession::current().octave + semitone, qint64(127));
}

// The octave and velocity keys: once per press, announced in the pop-up
// also when a limit leaves the value as it was.
bool control(const Key &k)
{
    // A repeat while held answers false, where a repeated note key answers true.
    if (keys().NOTE_KEY[size_t(k.code)])
        return false;
    keys().NOTE_KEY[size_t(k.code)] = true;
    keys().down[size_t(k.code)] = true;
    s_hooks.armKeyScan();
    qint64 &octave = keys().octave;
    qint64 &velocity = Preferences::current().MIDIVolume;
    QString text;
    switch (k.byte) {
    // Starting from 36, steps of 12 keep the base between 0 and 120.
    case 'o':
        if (octave > 0)
            octave -= 12;
        break;
    case 'p':
        if (octave < 115)
            octave += 12;
        break;
    case 'u':
        if (velocity > 4)
            velocity -= 5;
        break;
    default:
        if (velocity < 122)
            velocity += 5;
        break;
    }
    // The base 36 reads as Octave 1 here, though KeyListCol names note 36 C3.
    if (k.byte == 'o' || k.byte == 'p')
        text = QStringLiteral("Octave ") + QString::number(octave / 12 - 2);
    else
        text = QStringLiteral("Note Velocity: ") + QString::number(velocity);
    s_hooks.showStatus(text);
    return true;
}

} // namespace

Hooks &hooks()
{
    return s_hooks;
}

int keyCode(int byte)
{
    const Key *k = byByte(byte);
    return k ? k->code : -1;
}

int semitoneOf(int code)
{
    for (const Key &k : keyTable)
        if (k.code == code)
            return k.semitone;
    return -1;
}

bool PlayNoteON(const QString &key)
{
    const QByteArray bytes = key.toUtf8();
    if (bytes.isEmpty())
        return false;
    // Unsigned, so a byte above 127 stays positive and simply matches no table entry.
    const int byte = quint8(bytes.at(0));
    if (byte == ' ') {
        Key_Piano_Module::Set_Silence();
        return true;
    }
    const Key *k = byByte(byte);
    if (!k)
        return false;
    if (k->semitone < 0)
        return control(*k);
    // An auto-repeat of a held note key is taken and does nothing.
    if (!keys().NOTE_KEY[size_t(k->code)])
        Play_Key_Note_On(k->semitone, k->code);
    return true;
}

// The code indexes the session's arrays unchecked, so it must lie from 0 to 256.
void Play_Key_Note_On(qint64 semitone, qint64 code)
{
    const qint64 note = noteOf(semitone);
    MIDI_Module::Send_NoteOn(note, Preferences::current().MIDIVolume);
    keys().NOTE_KEY[size_t(code)] = true;
    keys().SentNote[size_t(code)] = note;
    keys().down[size_t(code)] = true;
    if (KeyboardSession::current().VPiano_Win)
        s_hooks.lightKey(note);
    s_hooks.armKeyScan();
}

void PlayNoteOff(qint64 code)
{
    if (code < 0 || code >= KeyCodes)
        return;
    keys().NOTE_KEY[size_t(code)] = false;
    // Taken and cleared at once, so a second call sends nothing; octave and velocity keys hold -1
    // here and lose just their held mark.
    const qint64 note = keys().SentNote[size_t(code)];
    keys().SentNote[size_t(code)] = -1;
    // The note this key started, not the one the octave now gives the key:
    // the octave may have moved while the key was held.
    if (note < 0)
        return;
    MIDI_Module::Send_NoteOff(note, Preferences::current().MIDIVolume);
    if (KeyboardSession::current().VPiano_Win)
        s_hooks.unlightKey(note);
}

void keyReleased(int code)
{
    if (code >= 0 && code < KeyCodes)
        keys().down[size_t(code)] = false;
}

void allKeysReleased()
{
    keys().down.fill(false);
}

bool isKeyDown(int code)
{
    return code >= 0 && code < KeyCodes && keys().down[size_t(code)];
}

// With base 36, z (code 6) starts note 36; if p then moves the base to 48, the scan after z comes
// up still ends 36.
bool releaseNotes()
{
    bool anyDown = false;
    // Table codes end at 46, so 128 covers them all.
    for (int code = 0; code < 128; ++code) {
        if (keys().down[size_t(code)])
            anyDown = true;
        else if (keys().NOTE_KEY[size_t(code)])
            PlayNoteOff(code);
    }
    return anyDown;
}

} // namespace Key_Play_Module

namespace Key_Piano_Module
{

bool isShortcut(const QString &key, bool flag)
{
    if (Key_Play_Module::PlayNoteON(key))
        return true;
    return Shortcut_MAC(key, flag);
}

bool Shortcut_MAC(const QString &, bool)
{
    return false;
}

} // namespace Key_Piano_Module

namespace CaptionModule
{

QString KeyListCol(qint64 note)
{
    static const char *const names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    const qint64 octave = note / 12;
    const qint64 index = note - 12 * octave;
    // Division rounds towards zero, so -1 gives index -1 and an empty name, while -12 gives C-1.
    if (index < 0 || index > 11)
        return QString();
    return QLatin1String(names[index]) + QString::number(octave);
}

} // namespace CaptionModule
