/*
 * Checks how saved port choices become open ports and return to disk. Initialize_MIDI reads the
 * settings, gets a layer from the factory and opens the ports whose saved names it finds; the
 * ACTIVATE calls apply a number changed while running; KillMIDI writes the settings and drops the
 * layer. Numbers, names and switches live in MidiSession::current().ports, which these steps
 * share. The last two tests use the plain MidiTest fixture for keyboard pass-through and for
 * polling the instrument.
 */
#include "MidiFixture.h"
#include "common/EventLog.h"

#include "model/ModelState.h"
#include "model/ProgramSession.h"
#include "sysex/SysexSession.h"

#include <QFile>
#include <QTemporaryDir>

// Start-up and shutdown against a loopback "system" whose port names a test
// chooses, with the MIDI settings file in a temporary folder.
class PortModelTest : public MidiTest
{
  protected:
    // The base comes first, since it installs its own layer and hooks. The factory copies ins and
    // outs when it runs, so a test that wants other ports must change them before Initialize_MIDI.
    void SetUp() override
    {
        MidiTest::SetUp();
        MIDISettings::setFilePathForTests(dir.filePath("cwkdsivaz8.ini"));
        MIDI_Port_Module::setLayerFactory([this] {
            auto layer = std::make_unique<LoopbackPortLayer>();
            layer->inputs = ins;
            layer->outputs = outs;
            system = layer.get();
            return layer;
        });
        MIDI_Module::hooks().armInterfaceSearch = [this] { ++searches; };
    }
    // The path is changed while the temporary folder still exists; dir removes it when the fixture
    // is destroyed, which is after TearDown.
    void TearDown() override
    {
        MIDISettings::setFilePathForTests(QString());
        MidiTest::TearDown();
    }

    // Returns void because ASSERT_TRUE needs that. A failed open ends this helper but not the test
    // that called it.
    void writeSettings(const QStringList &lines)
    {
        QFile f(dir.filePath("cwkdsivaz8.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lines.join('\n').toUtf8() + "\n");
    }
    // A file that cannot be opened reads as no lines, which the callers' comparisons then report.
    QStringList readSettings()
    {
        QFile f(dir.filePath("cwkdsivaz8.ini"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // The newline that ends the file leaves one empty piece after the split. Just that one is
        // removed, so lines that are really empty, such as unset port names, still count.
        QStringList l = QString::fromUtf8(f.readAll()).split('\n');
        if (!l.isEmpty() && l.back().isEmpty())
            l.removeLast();
        return l;
    }

    QTemporaryDir dir;
    // "Synth:out" stands at both 0 and 2, so that a search by name has two matches to choose from.
    QStringList ins{"Synth:out", "Keys:out", "Synth:out"};
    QStringList outs{"Synth:in", "Other:in"};
    // Null until the factory has run, and replaced each time it runs again, so read it after the
    // latest Initialize_MIDI.
    LoopbackPortLayer *system = nullptr;
    int searches = 0;
};

TEST_F(PortModelTest, FirstStartWithoutSettingsOpensNothingAndSavesTheEmptyModel)
{
    MIDI_Port_Module::Initialize_MIDI();
    EXPECT_EQ(MidiSession::current().ports.MIDI_IN_NUMBER, -1);
    EXPECT_EQ(MidiSession::current().ports.MIDI_OUT_NUMBER, -1);
    EXPECT_EQ(MidiSession::current().ports.MIDI_KBD_NUMBER, -1);
    EXPECT_FALSE(system->outputOpen());
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(MidiSession::current().ports.MIDIPORT_IN_COUNT, 3);
    EXPECT_EQ(MidiSession::current().ports.MIDIPORT_IN_NAME.value(2), "Keys:out");

    MIDI_Port_Module::KillMIDI();
    // The ten lines are three port numbers, the names of IN, KBD and OUT, and four switches.
    EXPECT_EQ(readSettings(), (QStringList{"-1", "-1", "-1", "", "", "", "off", "off", "off", "off"}));
}

TEST_F(PortModelTest, SavedNamesAreMatchedIgnoringCaseAndTheLastMatchWins)
{
    // The saved 7s lie beyond both port lists and have no effect: the names decide. "SYNTH:OUT"
    // matches inputs 0 and 2, and 2 is taken.
    writeSettings({"7", "7", "7", "SYNTH:OUT", "keys:out", "synth:in", "on", "on", "off", "on"});
    MIDI_Port_Module::Initialize_MIDI();
    EXPECT_EQ(MidiSession::current().ports.MIDI_IN_NUMBER, 2);
    EXPECT_EQ(MidiSession::current().ports.MIDI_KBD_NUMBER, 1);
    EXPECT_EQ(MidiSession::current().ports.MIDI_OUT_NUMBER, 0);
    EXPECT_EQ(system->openIn, 2);
    EXPECT_EQ(system->openKbd, 1);
    EXPECT_EQ(system->openOut, 0);
    // The names now read as the system reports them.
    EXPECT_EQ(MidiSession::current().ports.MIDI_IN_STRING, "Synth:out");
    EXPECT_EQ(MidiSession::current().ports.MIDI_OUT_STRING, "Synth:in");
    EXPECT_TRUE(MidiSession::current().ports.ClockOn);
    EXPECT_TRUE(MidiSession::current().ports.RealTmCnt);
    EXPECT_FALSE(MidiSession::current().ports.VsysexOn);
    EXPECT_TRUE(MidiSession::current().ports.XP_ON);
}

// The number becomes -1 because no input is called "Gone:out", but the name stays in the session.
// KillMIDI therefore writes it back, and the port can be found again once it is present.
TEST_F(PortModelTest, AnAbsentPortKeepsItsSavedNameForTheNextRun)
{
    writeSettings({"0", "0", "0", "Gone:out", "", "Synth:in", "off", "on", "on", "off"});
    MIDI_Port_Module::Initialize_MIDI();
    EXPECT_EQ(MidiSession::current().ports.MIDI_IN_NUMBER, -1);
    EXPECT_EQ(MidiSession::current().ports.MIDI_OUT_NUMBER, 0);
    EXPECT_FALSE(system->inputOpen(MidiInputRole::In));
    MIDI_Port_Module::KillMIDI();
    const QStringList saved = readSettings();
    ASSERT_EQ(saved.size(), 10);
    EXPECT_EQ(saved[3], "Gone:out");
    EXPECT_EQ(saved[5], "Synth:in");
    EXPECT_EQ(saved[7], "on");
    EXPECT_EQ(saved[8], "on");
}

TEST_F(PortModelTest, ResetWritesAndReadsBackTheSameNames)
{
    writeSettings({"0", "0", "0", "Synth:out", "Keys:out", "Other:in", "off", "off", "off", "off"});
    MIDI_Port_Module::Initialize_MIDI();
    // Copied out before the shutdown, so the names found after the second start are compared with
    // those of the first.
    const QString in = MidiSession::current().ports.MIDI_IN_STRING,
                  kbd = MidiSession::current().ports.MIDI_KBD_STRING,
                  out = MidiSession::current().ports.MIDI_OUT_STRING;
    MIDI_Port_Module::KillMIDI();
    EXPECT_EQ(MIDI_Port_Module::layer(), nullptr);
    MIDI_Port_Module::Initialize_MIDI();
    EXPECT_EQ(MidiSession::current().ports.MIDI_IN_STRING, in);
    EXPECT_EQ(MidiSession::current().ports.MIDI_KBD_STRING, kbd);
    EXPECT_EQ(MidiSession::current().ports.MIDI_OUT_STRING, out);
    // This is the layer built by the second start; "Other:in" is entry 1 of outs.
    EXPECT_EQ(system->openOut, 1);
}

TEST_F(PortModelTest, ManyPortsAllGetTheirNames)
{
    ins.clear();
    for (int i = 0; i < 300; ++i)
        ins << QStringLiteral("port %1").arg(i);
    writeSettings({"0", "0", "0", "port 299", "", "", "off", "off", "off", "off"});
    MIDI_Port_Module::Initialize_MIDI();
    EXPECT_EQ(MidiSession::current().ports.MIDIPORT_IN_COUNT, 300);
    // The name list has one entry more than there are ports, because port n has its name at n + 1:
    // input 1, "Keys:out", is read at 2 in the first test.
    EXPECT_EQ(MidiSession::current().ports.MIDIPORT_IN_NAME.size(), 301);
    EXPECT_EQ(MidiSession::current().ports.MIDI_IN_NUMBER, 299);
}

TEST_F(PortModelTest, ActivationFollowsTheNumbers)
{
    MIDI_Port_Module::Initialize_MIDI();
    MidiSession::current().ports.MIDI_OUT_NUMBER = 1;
    MIDI_Port_Module::MIDI_OUT_ACTIVATE();
    EXPECT_EQ(MidiSession::current().ports.MIDI_OUT_STRING, "Other:in");
    // A number past the list opens nothing and keeps the name.
    MidiSession::current().ports.MIDI_OUT_NUMBER = 5;
    // Output 1 was open until now. The failed choice closes it, so nothing goes on being sent to a
    // port that is no longer selected.
    MIDI_Port_Module::MIDI_OUT_ACTIVATE();
    EXPECT_FALSE(system->outputOpen());
    EXPECT_EQ(MidiSession::current().ports.MIDI_OUT_STRING, "Other:in");
    // -1 switches the port off.
    MidiSession::current().ports.MIDI_OUT_NUMBER = -1;
    MIDI_Port_Module::MIDI_OUT_ACTIVATE();
    EXPECT_EQ(MidiSession::current().ports.MIDI_OUT_STRING, "");
    // A port that fails to open keeps the old name.
    MidiSession::current().ports.MIDI_IN_NUMBER = 0;
    // Input 0 opens normally first, which sets the name "Synth:out" that the failed attempt on
    // input 1 must leave in place.
    MIDI_Port_Module::MIDI_IN_ACTIVATE();
    system->failOpen = true;
    MidiSession::current().ports.MIDI_IN_NUMBER = 1;
    MIDI_Port_Module::MIDI_IN_ACTIVATE();
    EXPECT_EQ(MidiSession::current().ports.MIDI_IN_STRING, "Synth:out");
    // The instrument's own input is never opened as the keyboard as well.
    system->failOpen = false;
    // Input 0 has to be really open as In here. With failOpen still set, the keyboard would stay
    // closed for that reason and the last check would prove nothing.
    MidiSession::current().ports.MIDI_IN_NUMBER = 0;
    MIDI_Port_Module::MIDI_IN_ACTIVATE();
    MidiSession::current().ports.MIDI_KBD_NUMBER = 0;
    MIDI_Port_Module::MIDI_KBD_ACTIVATE();
    EXPECT_FALSE(system->inputOpen(MidiInputRole::Kbd));
}

TEST_F(PortModelTest, SettingsFileLinesStayLinesWhateverTheNames)
{
    // Written as it is, the line break in the name would make eleven lines and move each later
    // setting down by one.
    MidiSession::current().ports.MIDI_IN_STRING = "two\nlines";
    MIDISettings::ReadWriteMIDI("W");
    EXPECT_EQ(readSettings().size(), 10);
    // A short file sets what no place its lines may have been taken out at
    // would give to another setting, and leaves the rest: its last line may
    // be two made one.
    MidiSession::current().ports.MIDI_OUT_STRING = "kept";
    // Neither 7 nor "kept" is in the short file, so finding them afterwards shows that the read
    // left both alone.
    MidiSession::current().ports.MIDI_OUT_NUMBER = 7;
    writeSettings({"1", "2"});
    MIDISettings::ReadWriteMIDI("R");
    EXPECT_EQ(MidiSession::current().ports.MIDI_IN_NUMBER, 1);
    EXPECT_EQ(MidiSession::current().ports.MIDI_OUT_NUMBER, 7);
    EXPECT_EQ(MidiSession::current().ports.MIDI_OUT_STRING, "kept");
}

TEST_F(PortModelTest, PortNamesOutsideAsciiAreSavedAsUtf8AndReopenedByName)
{
    const QString umlauts = QString::fromUtf8("Gerät Ü-Port 2");
    const QString japanese = QString::fromUtf8("シンセサイザー 入力");
    const QString japaneseOut = QString::fromUtf8("ポート 出力 1");
    ins = {"Synth:out", umlauts, japanese};
    outs = {"Synth:in", japaneseOut};
    // No settings file exists yet, so this start opens nothing; the ports are then chosen by
    // number, and KillMIDI saves their names.
    MIDI_Port_Module::Initialize_MIDI();
    MidiSession::current().ports.MIDI_IN_NUMBER = 1;
    MIDI_Port_Module::MIDI_IN_ACTIVATE();
    MidiSession::current().ports.MIDI_KBD_NUMBER = 2;
    MIDI_Port_Module::MIDI_KBD_ACTIVATE();
    MidiSession::current().ports.MIDI_OUT_NUMBER = 1;
    MIDI_Port_Module::MIDI_OUT_ACTIVATE();
    MIDI_Port_Module::KillMIDI();

    QFile f(dir.filePath("cwkdsivaz8.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Read as raw bytes, because readSettings decodes the text and would not show how it was
    // encoded.
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains(umlauts.toUtf8()));
    EXPECT_TRUE(bytes.contains(japanese.toUtf8()));

    // With the names cleared from the session, the second start can get them from the file alone.
    MidiSession::current().ports.MIDI_IN_STRING.clear();
    MidiSession::current().ports.MIDI_KBD_STRING.clear();
    MidiSession::current().ports.MIDI_OUT_STRING.clear();
    MIDI_Port_Module::Initialize_MIDI();
    EXPECT_EQ(system->openIn, 1);
    EXPECT_EQ(system->openKbd, 2);
    EXPECT_EQ(system->openOut, 1);
    EXPECT_EQ(MidiSession::current().ports.MIDI_IN_STRING, umlauts);
    EXPECT_EQ(MidiSession::current().ports.MIDI_KBD_STRING, japanese);
    EXPECT_EQ(MidiSession::current().ports.MIDI_OUT_STRING, japaneseOut);
}

TEST_F(PortModelTest, SettingsWriteFailureIsReported)
{
    // A plain file stands where the path needs a folder, so the settings file below it cannot be
    // created.
    QFile blocker(dir.filePath("notafolder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    MIDISettings::setFilePathForTests(dir.filePath("notafolder/cwkdsivaz8.ini"));
    EXPECT_FALSE(MIDISettings::ReadWriteMIDI("W"));
}

TEST_F(MidiTest, KeyboardPlayingIsPassedOnOnce)
{
    // The base fixture opens OUT and IN only, so the keyboard input is opened here.
    loop->openInput(MidiInputRole::Kbd, 0);
    QStringList keys;
    auto &h = MIDI_Module::hooks();
    h.pianoOpen = [] { return true; };
    h.noteOnR = [&](int n) { keys << QStringLiteral("on %1").arg(n); };
    h.noteOffR = [&](int n) { keys << QStringLiteral("off %1").arg(n); };
    // Status bytes carry the channel in their low half, so 93 and 83 match the 3 set here and 90
    // does not. Messages are passed on whatever their channel, but the 90 note adds no second "on
    // 60" to keys. 933D00 is a note-on with velocity 0, which counts as a note-off, hence "off
    // 61".
    MIDI_Module::set_MIDI_cH(3);
    struct Case {
        const char *in;
        bool passed;
        int kbdLamp;
    } cases[] = {
        {"933C64", true, 1}, {"903C64", true, 1}, {"833C00", true, 1},        {"933D00", true, 1},
        {"B00140", true, 1}, {"E00040", true, 1}, {"D040", true, 1},          {"C105", true, 1},
        {"F8", false, 0},    {"FE", false, 0},    {"F07E7F0601F7", false, 0},
    };
    for (const Case &c : cases) {
        loop->sent.clear();
        lampKbd = 0;
        loop->inject(MidiInputRole::Kbd, hex(c.in));
        EXPECT_EQ(loop->sent, c.passed ? QList<QByteArray>{hex(c.in)} : QList<QByteArray>{}) << c.in;
        EXPECT_EQ(lampKbd, c.kbdLamp) << c.in;
    }
    EXPECT_EQ(keys, (QStringList{"on 60", "off 60", "off 61"}));
    // Nothing from the keyboard reaches the instrument's input path.
    EXPECT_TRUE(dispatched.isEmpty());
    EXPECT_EQ(lampIn, 0);

    // The clock F8 and active sensing FE, held back above, both pass once ClockOn is set.
    MidiSession::current().ports.ClockOn = true;
    loop->sent.clear();
    loop->inject(MidiInputRole::Kbd, hex("F8"));
    loop->inject(MidiInputRole::Kbd, hex("FE"));
    EXPECT_EQ(loop->sent, (QList<QByteArray>{hex("F8"), hex("FE")}));
}

TEST_F(MidiTest, PollShowsNotConnectedAndAsksForTheIdentity)
{
    // Created before Poll so that it records the event Poll raises.
    EventLog events;
    // Starts as connected, so the false found afterwards is Poll's doing and not a default.
    SysexSession::current().LINE_ON = true;
    MIDI_Module::Poll();
    EXPECT_EQ(events.lines, QStringList{"ONLINE 0"});
    EXPECT_FALSE(SysexSession::current().LINE_ON);
    // The bytes are the universal MIDI identity request, with 7F addressing any device.
    EXPECT_EQ(loop->sent, QList<QByteArray>{hex("F07E7F0601F7")});
}
