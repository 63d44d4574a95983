/*
 * Checks how typed characters become MIDI notes or octave and velocity changes. A character goes
 * to Key_Piano_Module::isShortcut, then the key is reported up and a scan sends the note-off. The
 * bytes are read back from the loopback port, while hooks record status texts, scan requests and
 * lit keys. Octave, channel and velocity sit in shared session and preference objects, which the
 * tests set directly or read after a tap.
 */
#include "keyboard/Key_Play_Module.h"
#include "keyboard/KeyboardSession.h"
#include "midi/MidiFixture.h"
#include "model/ProgramSession.h"
#include "setup/Preferences.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace
{

// Note playing over the loopback port, with recorders for the pop-up, the
// key scan and the V-Piano's lit keys.
class KeyPlayTest : public MidiTest
{
  protected:
    void SetUp() override
    {
        MidiTest::SetUp();
        auto &h = Key_Play_Module::hooks();
        h.showStatus = [this](const QString &text) { popups << text; };
        // The hook only counts requests, so a test runs the scan itself by calling releaseNotes.
        h.armKeyScan = [this] { ++scansArmed; };
        h.lightKey = [this](qint64 note) { lit << note; };
        h.unlightKey = [this](qint64 note) { unlit << note; };
    }

    // A letter key pressed and let go, with the scan that finds it up.
    void tap(char letter)
    {
        Key_Piano_Module::isShortcut(QString(QLatin1Char(letter)), false);
        release(letter);
    }
    // keyReleased has to come first: a scan that still finds the key down leaves its note
    // sounding.
    void release(char letter)
    {
        Key_Play_Module::keyReleased(Key_Play_Module::keyCode(letter));
        Key_Play_Module::releaseNotes();
    }

    QStringList popups;
    int scansArmed = 0;
    QList<qint64> lit;
    QList<qint64> unlit;
};

} // namespace

TEST_F(KeyPlayTest, NoteKeysPlayTheirNoteOnTheEditorsChannel)
{
    struct Case {
        char key;
        qint64 octave;
        qint64 channel;
        const char *on;
        const char *off;
    };
    // The note byte is the octave base plus the key's semitone: 'j' lies 10 above 'z', so base 60
    // gives 70, hex 46. The channel is the low half of the status byte, 3 giving 93 and 83; hex 64
    // is velocity 100.
    const Case cases[] = {
        {'z', 36, 0, "90 24 64", "80 24 64"},
        {'s', 36, 0, "90 25 64", "80 25 64"},
        {'m', 36, 0, "90 2f 64", "80 2f 64"},
        {'z', 0, 15, "9f 00 64", "8f 00 64"},
        {'j', 60, 3, "93 46 64", "83 46 64"},
        {'b', 120, 0, "90 7f 64", "80 7f 64"},
        // With the base at 120 the notes above 127 stay at 127.
        {'h', 120, 0, "90 7f 64", "80 7f 64"},
        {'m', 120, 9, "99 7f 64", "89 7f 64"},
    };
    for (const Case &c : cases) {
        // Each case starts with no key held.
        KeyboardSession keys;
        const KeyboardSession::Installed installed(keys);
        loop->sent.clear();
        KeyboardSession::current().octave = c.octave;
        ProgramSession::current().MIDI_CH = c.channel;
        const QString key(QLatin1Char(c.key));
        EXPECT_TRUE(Key_Piano_Module::isShortcut(key, false));
        EXPECT_EQ(wire(), hex(c.on)) << c.key << " at " << c.octave;
        // Auto-repeats are taken and send nothing.
        EXPECT_TRUE(Key_Piano_Module::isShortcut(key, false));
        EXPECT_EQ(wire(), hex(c.on));
        // The scan leaves a key that is still down alone.
        EXPECT_TRUE(Key_Play_Module::releaseNotes());
        EXPECT_EQ(wire(), hex(c.on));
        release(c.key);
        EXPECT_EQ(wire(), hex(c.on) + hex(c.off)) << c.key << " at " << c.octave;
        EXPECT_FALSE(Key_Play_Module::releaseNotes()) << "nothing held: the scan stops";
    }
    EXPECT_GT(scansArmed, 0);
}

// The note-off must repeat the number sent at note-on. z starts 36 (hex 24), p raises the base to
// 48, and x starts 50 (hex 32); working z out again at its release would give 48 and leave 36
// sounding.
TEST_F(KeyPlayTest, ANoteHeldAcrossAnOctaveChangeEndsTheNoteItStarted)
{
    Key_Piano_Module::isShortcut(QStringLiteral("z"), false);
    tap('p');
    EXPECT_EQ(KeyboardSession::current().octave, 48);
    // A second note key in the new octave while z is still held.
    Key_Piano_Module::isShortcut(QStringLiteral("x"), false);
    release('z');
    release('x');
    EXPECT_EQ(wire(), hex("90 24 64 90 32 64 80 24 64 80 32 64"));
}

TEST_F(KeyPlayTest, OctaveAndVelocityKeysActOncePerPressAndAnnounceTheValue)
{
    // Holding o lowers once; auto-repeats answer false.
    EXPECT_TRUE(Key_Piano_Module::isShortcut(QStringLiteral("o"), false));
    EXPECT_FALSE(Key_Piano_Module::isShortcut(QStringLiteral("o"), false));
    EXPECT_EQ(KeyboardSession::current().octave, 24);
    release('o');
    for (int i = 0; i < 3; ++i)
        tap('o');
    EXPECT_EQ(KeyboardSession::current().octave, 0);
    EXPECT_EQ(popups.last(), QStringLiteral("Octave -2"));
    // Ten taps climb from 0 to 120 in steps of 12 and the eleventh stays there. The text shows
    // base / 12 - 2, so 120 reads as 8.
    for (int i = 0; i < 11; ++i)
        tap('p');
    EXPECT_EQ(KeyboardSession::current().octave, 120);
    EXPECT_EQ(popups.last(), QStringLiteral("Octave 8"));

    for (int i = 0; i < 5; ++i)
        tap('i');
    EXPECT_EQ(Preferences::current().MIDIVolume, 125);
    tap('i');
    EXPECT_EQ(Preferences::current().MIDIVolume, 125);
    EXPECT_EQ(popups.last(), QStringLiteral("Note Velocity: 125"));
    // More taps than needed, so the velocity has to stop at 0 rather than go negative.
    for (int i = 0; i < 30; ++i)
        tap('u');
    EXPECT_EQ(Preferences::current().MIDIVolume, 0);
    loop->sent.clear();
    KeyboardSession::current().octave = 36;
    tap('z');
    EXPECT_EQ(wire(), hex("90 24 00 80 24 00"));
    EXPECT_TRUE(wire().size() == 6) << "the control keys send nothing";
}

TEST_F(KeyPlayTest, OtherKeysAreNotTakenAndSpaceSilencesEveryChannel)
{
    for (const char *key : {"Z", "a", "1", "", "\t", "q"})
        EXPECT_FALSE(Key_Piano_Module::isShortcut(QString::fromLatin1(key), true)) << key;
    EXPECT_TRUE(wire().isEmpty());
    EXPECT_TRUE(Key_Piano_Module::isShortcut(QStringLiteral(" "), false));
    QByteArray expected;
    // One message per channel, status B0 to BF: controller 7b (123) is MIDI's all-notes-off.
    for (int ch = 0; ch < 16; ++ch)
        expected += QByteArray::fromHex(QByteArray::number(0xB0 + ch, 16)) + hex("7b 00");
    EXPECT_EQ(wire(), expected);
    EXPECT_TRUE(popups.isEmpty());
}

TEST_F(KeyPlayTest, KeysLightTheVPianoOnlyOnceItWasOpened)
{
    tap('z');
    EXPECT_TRUE(lit.isEmpty());
    EXPECT_TRUE(unlit.isEmpty());
    KeyboardSession::current().VPiano_Win = true;
    Key_Piano_Module::isShortcut(QStringLiteral("c"), false);
    // The octave moves while c is held. c lit 36 + 4 = 40, so 40 must go dark, not 52.
    tap('p');
    release('c');
    EXPECT_EQ(lit, QList<qint64>{40});
    EXPECT_EQ(unlit, QList<qint64>{40});
}

TEST_F(KeyPlayTest, LosingTheKeyboardReleasesEveryHeldNote)
{
    Key_Piano_Module::isShortcut(QStringLiteral("z"), false);
    Key_Piano_Module::isShortcut(QStringLiteral("v"), false);
    Key_Play_Module::allKeysReleased();
    EXPECT_FALSE(Key_Play_Module::releaseNotes());
    EXPECT_EQ(wire(), hex("90 24 64 90 29 64 80 24 64 80 29 64"));
}

TEST_F(KeyPlayTest, NoteNames)
{
    // The octave number is note / 12 with no offset: 127 = 10 * 12 + 7 gives G10. The octave
    // pop-up counts two lower.
    const std::pair<qint64, const char *> cases[] = {{0, "C0"},   {36, "C3"},   {60, "C5"},
                                                     {61, "C#5"}, {127, "G10"}, {11, "B0"}};
    for (const auto &[note, name] : cases)
        EXPECT_EQ(CaptionModule::KeyListCol(note), QLatin1String(name));
}
