#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

#include <QTemporaryDir>
#include <functional>

#include <optional>
#include <sys/stat.h>

#include "app/CoreWiring.h"
#include "base/AtomicFile.h"
#include "base/Dialogs.h"
#include "base/PrefStore_Module.h"
#include "common/FreshPreferences.h"
#include "common/FreshProgramSession.h"
#include "library/Libraries.h"
#include "midi/MIDISettings.h"
#include "midi/MIDI_Module.h"
#include "model/Group_Voice_Module.h"
#include "model/Key_Piano_Module.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "setup/Preferences.h"
#include "setup/Preferences_Module.h"
#include "sysex/SysexSession.h"

namespace
{
struct PreferencesTest : ::testing::Test {
    Libraries libraries;
    QTemporaryDir root;
    // The preferences folder of the test's own while the test lives.
    std::optional<PrefStore_Module::PreferencesRoot> ownPreferences;
    void SetUp() override
    {
        CoreWiring::joinFloors(libraries);
        ownPreferences.emplace(root.path());
    }
    void TearDown() override { CoreWiring::joinFloors(libraries); }
    QString path(const QString &name) const { return root.filePath(name); }
    void writeIni(const QString &name, const QStringList &lines)
    {
        ASSERT_TRUE(AtomicFile::writeLines(path(name), lines));
    }
    QStringList readLines(const QString &name) const
    {
        QFile f(path(name));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
        lines.removeLast(); // after the last line ending
        return lines;
    }
    static QStringList iniWith(int line, const QString &value)
    {
        QStringList lines;
        for (int i = 0; i < 49; ++i)
            lines << QString();
        lines[line] = value;
        return lines;
    }
};
} // namespace

TEST_F(PreferencesTest, FirstRunKeepsDefaultsAndFirstQuitWritesWholeFiles)
{
    Preferences::current().Pref_Control[0] = 1;
    Preferences_Module::ReadWriteIni("R");
    Preferences_Module::ReadWrite_PREF(true);
    EXPECT_FLOAT_EQ(PanelLayout::current().ScaleED, 0.5f);
    EXPECT_FALSE(PanelLayout::current().is_HOR);
    EXPECT_EQ(Preferences::current().Pref_Control[0], 1);
    // No interval chosen yet: the first send window takes its slider's.
    EXPECT_EQ(SysexSession::current().TimerSpoolPeriod, 0);

    ASSERT_TRUE(Preferences_Module::ReadWrite_PREF(false));
    ASSERT_TRUE(Preferences_Module::ReadWriteIni("W"));
    ASSERT_TRUE(Preferences_Module::ReadWriteMIDI("W"));
    const QStringList pro = readLines("vaz8pro.ini");
    ASSERT_EQ(pro.size(), 49);
    EXPECT_TRUE(pro[0].isEmpty() && pro[1].isEmpty() && pro[48].isEmpty());
    EXPECT_EQ(readLines("vaz8rf.ini").size(), 34);
    EXPECT_EQ(readLines("cwkdsivaz8.ini").size(), 10);
}

TEST_F(PreferencesTest, ValuesComeBackAfterAQuitAndCarriedLinesStayAsTheyWere)
{
    QStringList lines = iniWith(29, "9");
    lines[0] = "first line kept";
    lines[48] = "last line kept";
    lines[30] = "250";
    lines[34] = "0.75";
    lines[35] = "1";
    writeIni("vaz8pro.ini", lines);
    Preferences_Module::ReadWriteIni("R");
    EXPECT_EQ(MIDI_Module::midiChannel(), 9);
    EXPECT_EQ(SysexSession::current().TimerSpoolPeriod, 250);
    EXPECT_FLOAT_EQ(PanelLayout::current().ScaleED, 0.75f);
    EXPECT_TRUE(PanelLayout::current().is_HOR);

    ASSERT_TRUE(Preferences_Module::ReadWriteIni("W"));
    FreshProgramSession secondRead;
    InstalledSession<PanelLayout> secondLayout;
    SysexSession::current().TimerSpoolPeriod = 0;
    MIDI_Module::set_MIDI_cH(0);
    Preferences_Module::ReadWriteIni("R");
    EXPECT_EQ(MIDI_Module::midiChannel(), 9);
    EXPECT_EQ(SysexSession::current().TimerSpoolPeriod, 250);
    EXPECT_FLOAT_EQ(secondLayout.ScaleED, 0.75f);
    const QStringList written = readLines("vaz8pro.ini");
    EXPECT_EQ(written[0], "first line kept");
    EXPECT_EQ(written[48], "last line kept");
}

// A value is taken only from a line the file holds and that is its
// setting's own: a file whose last line was cut short and dropped, or one
// of fewer lines (as a cut where a line ends leaves it), leaves the values
// of the lines it lacks as they were (a key velocity of 0 would silence the
// keyboards). Lines may have been taken out anywhere in a file of fewer
// lines, and the last line may be two made one: a value is taken where
// every place they could have been taken out at gives its setting that line
// (the channel), not where one of them may have lost it (the send interval
// in the file's last lines but one, the velocity in its last).
TEST_F(PreferencesTest, AValueIsTakenOnlyFromALineTheFileHolds)
{
    QStringList lines = iniWith(29, "9");
    for (const int port : {2, 3, 4})
        lines[port] = "-1";
    lines[30] = "250";
    lines[32] = "60";
    lines[34] = "0.75";
    lines[35] = "0";
    const QByteArray whole = (lines.join('\n') + '\n').toUtf8();
    const qsizetype line32 = whole.indexOf("60\n");
    const struct {
        const char *what;
        QByteArray bytes;
        qint64 interval;
        qint64 volume;
        float zoom;
    } cases[] = {
        {"whole", whole, 250, 60, 0.75f},
        {"cut inside the volume's line", whole.left(line32 + 1), 250, 100, 0.5f},
        {"of 32 lines", whole.left(line32), 0, 100, 0.5f},
        {"of 33 lines", whole.left(line32 + 3), 0, 100, 0.5f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FreshPreferences preferences;
        FreshProgramSession programs;
        InstalledSession<PanelLayout> layout;
        SysexSession::current().TimerSpoolPeriod = 0;
        MIDI_Module::set_MIDI_cH(0);
        ASSERT_TRUE(AtomicFile::write(path("vaz8pro.ini"), c.bytes));
        Preferences_Module::ReadWriteIni("R");
        EXPECT_EQ(MIDI_Module::midiChannel(), 9);
        EXPECT_EQ(SysexSession::current().TimerSpoolPeriod, c.interval);
        EXPECT_EQ(Preferences::current().MIDIVolume, c.volume);
        EXPECT_FLOAT_EQ(layout.ScaleED, c.zoom);
    }
}

// A value out of what its setting takes (a channel past 15, a send interval
// past its sliders' 1000, a zoom outside 0.5 to 1) or that would not be
// written back as it stands is not taken: the setting keeps what it had.
TEST_F(PreferencesTest, OutOfRangeValuesAreLeftOut)
{
    struct Case {
        int line;
        const char *text;
        qint64 channel, interval;
        float zoom;
    };
    const Case cases[] = {
        {29, "-3", 4, 7, 0.5f},  {29, "16", 4, 7, 0.5f},      {29, "15", 15, 7, 0.5f},
        {30, "0", 4, 0, 0.5f},   {30, "-20", 4, 7, 0.5f},     {30, "5000", 4, 7, 0.5f},
        {30, "2.9", 4, 7, 0.5f}, {34, "0", 4, 7, 0.5f},       {34, "3", 4, 7, 0.5f},
        {34, "0.1", 4, 7, 0.5f}, {34, "garbage", 4, 7, 0.5f}, {34, "0.8", 4, 7, 0.8f},
        {34, "1", 4, 7, 1.0f},   {34, "nan", 4, 7, 0.5f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + " " + c.text);
        InstalledSession<PanelLayout> layout;
        MIDI_Module::set_MIDI_cH(4);
        SysexSession::current().TimerSpoolPeriod = 7;
        QStringList lines = iniWith(c.line, c.text);
        if (c.line != 29)
            lines[29] = "4";
        if (c.line != 30)
            lines[30] = "7";
        writeIni("vaz8pro.ini", lines);
        Preferences_Module::ReadWriteIni("R");
        EXPECT_EQ(MIDI_Module::midiChannel(), c.channel);
        EXPECT_EQ(SysexSession::current().TimerSpoolPeriod, c.interval);
        EXPECT_FLOAT_EQ(layout.ScaleED, c.zoom);
    }
}

TEST_F(PreferencesTest, NumbersAreTakenFromTheStartOfALine)
{
    const std::pair<const char *, qint64> cases[] = {{"2.9", 2},     {"-1", -1}, {"", 0},     {"abc", 0},
                                                     {"  42 x", 42}, {"+7", 7},  {"-2.9", -2}};
    for (const auto &[text, value] : cases)
        EXPECT_EQ(Preferences_Module::integerAt(text), value) << text;
}

TEST_F(PreferencesTest, ControlSettingsRoundTripAndAnOversizedFileIsNotApplied)
{
    Preferences::current().Pref_Control[0] = -1;
    Preferences::current().Pref_Control[1] = 2;
    Preferences::current().PrefColor[3] = "&h00FF00";
    Preferences::current().ED_WIN_W = 1200;
    ASSERT_TRUE(Preferences_Module::ReadWrite_PREF(false));
    {
        FreshPreferences nextRun;
        Preferences_Module::ReadWrite_PREF(true);
        EXPECT_EQ(Preferences::current().Pref_Control[0], -1);
        EXPECT_EQ(Preferences::current().Pref_Control[1], 2);
        EXPECT_EQ(Preferences::current().PrefColor[3], "&h00FF00");
        EXPECT_EQ(Preferences::current().ED_WIN_W, 1200);
    }

    QStringList big;
    for (int i = 0; i < 102; ++i)
        big << "5";
    writeIni("vaz8rf.ini", big);
    FreshPreferences nextRun;
    Preferences_Module::ReadWrite_PREF(true);
    EXPECT_EQ(Preferences::current().Pref_Control[0], 0);
}

TEST_F(PreferencesTest, AFileTooLongForItsBufferChangesNothing)
{
    struct Case {
        const char *name;
        int lines;
        std::function<void()> read;
    };
    const Case cases[] = {
        {"vaz8pro.ini", 102, [] { Preferences_Module::ReadWriteIni("R"); }},
        {"vaz8rf.ini", 102, [] { Preferences_Module::ReadWrite_PREF(true); }},
        {"cwkdsivaz8.ini", 42, [] { Preferences_Module::ReadWriteMIDI("R"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FreshPreferences prefs;
        QStringList lines;
        for (int i = 0; i < c.lines; ++i)
            lines << "1";
        writeIni(c.name, lines);
        MIDI_Module::set_MIDI_cH(4);
        MidiSession::current().ports.MIDI_IN_STRING = "kept";
        Preferences::current().ED_WIN_W = 900;
        QStringList told;
        Dialogs::hooks().confirmDefaultNo = [&told](const QString &text) {
            told << text.section("\n\n", 0, 0);
            return false;
        };
        c.read();
        EXPECT_EQ(MIDI_Module::midiChannel(), 4);
        EXPECT_EQ(MidiSession::current().ports.MIDI_IN_STRING, "kept");
        EXPECT_EQ(Preferences::current().ED_WIN_W, 900);
        EXPECT_TRUE(Preferences::current().ssA.isEmpty());
        QCoreApplication::processEvents();
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].contains("it has more lines than it can hold")) << told[0].toStdString();
        // One line fewer is read, though of more lines than the editor
        // writes: told for that.
        lines.removeLast();
        writeIni(c.name, lines);
        c.read();
        QCoreApplication::processEvents();
        ASSERT_EQ(told.size(), 2);
        EXPECT_TRUE(told[1].contains(QString("it has %1 lines where the editor writes").arg(c.lines - 1)))
            << told[1].toStdString();
    }
}

TEST_F(PreferencesTest, SettingsFilesOfEarlierVersionsInLatin1AreRead)
{
    QFile f(path("cwkdsivaz8.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("0\n0\n0\nGer\xe4t \xdc-Port 2\n\n\noff\non\noff\noff\n"));
    f.close();
    Preferences_Module::ReadWriteMIDI("R");
    EXPECT_EQ(MidiSession::current().ports.MIDI_IN_STRING, QString::fromUtf8("Gerät Ü-Port 2"));
}

TEST_F(PreferencesTest, AFailedWriteIsReportedAndKeepsThePreviousFile)
{
    writeIni("vaz8pro.ini", iniWith(29, "3"));
    // The folder's place taken by a plain file: nothing can be written there.
    ownPreferences.emplace(path("vaz8pro.ini"));
    EXPECT_FALSE(Preferences_Module::ReadWriteIni("W"));
    EXPECT_FALSE(Preferences_Module::ReadWrite_PREF(false));
    ownPreferences.emplace(root.path());
    EXPECT_EQ(readLines("vaz8pro.ini")[29], "3");
}

TEST_F(PreferencesTest, CategoryNames)
{
    EXPECT_EQ(Preferences_Module::Default_Category(0), "- Not Assigned -");
    EXPECT_EQ(Preferences_Module::Default_Category(25), "Arpeggiator");
    EXPECT_TRUE(Preferences_Module::Default_Category(26).isEmpty());
    EXPECT_TRUE(Preferences_Module::Default_Category(-1).isEmpty());
}

TEST_F(PreferencesTest, MainWindowIsFittedIntoTheScreen)
{
    struct Case {
        qint64 savedW, savedH;
        int AH;
        int width, left, height;
    };
    const Case cases[] = {
        {499, 700, 900, 1240, 100, 700}, {500, 700, 900, 500, 470, 700}, {1400, 700, 900, 1400, 20, 700},
        {1441, 700, 900, 1360, 40, 700}, {800, 599, 900, 800, 320, 800}, {800, 600, 680, 800, 320, 600},
        {800, 880, 900, 800, 320, 820},
    };
    for (const Case &c : cases) {
        Preferences::current().ED_WIN_W = c.savedW;
        Preferences::current().ED_WIN_H = c.savedH;
        const auto place = Preferences_Module::set_EditXposition(1440, c.AH);
        EXPECT_EQ(place.width, c.width) << c.savedW;
        EXPECT_EQ(place.left, c.left) << c.savedW;
        EXPECT_EQ(place.height, c.height) << c.savedH;
        EXPECT_EQ(Preferences::current().ED_WIN_W, c.width);
    }
}

// A settings file that is not applied is named to the user once the start-up
// has returned, with the question whether it may be replaced; a file that
// reads, or none, is not.
TEST_F(PreferencesTest, ASettingsFileThatIsNotReadIsNamedToTheUser)
{
    QStringList told;
    // The question whether the file may be replaced has No as its default.
    Dialogs::hooks().confirmDefaultNo = [&told](const QString &text) {
        told << text.section("\n\n", 0, 0);
        return false;
    };
    QStringList tooLong;
    for (int i = 0; i < 102; ++i)
        tooLong << "1";
    const struct Case {
        const char *name;
        QStringList lines;
        std::function<void()> read;
        QStringList expected;
    } cases[] = {
        {"vaz8pro.ini",
         tooLong,
         [] { Preferences_Module::ReadWriteIni("R"); },
         {"The settings file \"vaz8pro.ini\" could not be read: it has more lines than it can hold. The "
          "settings it holds start with their defaults."}},
        {"vaz8rf.ini",
         tooLong,
         [] { Preferences_Module::ReadWrite_PREF(true); },
         {"The settings file \"vaz8rf.ini\" could not be read: it has more lines than it can hold. The "
          "settings it holds start with their defaults."}},
        // Fewer lines than the editor writes, and nothing to tell where
        // the others were: no line may be taken for another setting's.
        {"vaz8rf.ini",
         {"1", "2"},
         [] { Preferences_Module::ReadWrite_PREF(true); },
         {"The settings file \"vaz8rf.ini\" could not be read whole: it has 2 lines where the editor writes "
          "34, so line ends were taken out (two lines made one) or lines at a place nothing in it tells: any "
          "of its lines may stand where another setting's did. None of its lines was read. These settings "
          "start with what they had: the colours, the mouse wheel's direction, the knob drag mode, the "
          "transport choice, the other control settings, the editor values and the main window's place and "
          "size."}},
        {"missing.ini", {}, [] { Preferences_Module::ReadWriteIni("R"); }, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        QFile::remove(path("vaz8pro.ini"));
        if (!c.lines.isEmpty())
            writeIni(c.name, c.lines);
        c.read();
        EXPECT_TRUE(told.isEmpty());
        QCoreApplication::processEvents();
        EXPECT_EQ(told, c.expected);
    }
}

// Settings saved at every quit are written only when they changed.
TEST_F(PreferencesTest, UnchangedSettingsAreNotWrittenAgain)
{
    const QByteArray name = QFile::encodeName(path("vaz8pro.ini"));
    const auto inode = [&name] {
        struct stat st {
        };
        return ::stat(name.constData(), &st) == 0 ? quint64(st.st_ino) : 0;
    };
    // A first quit, then a run that reads what it wrote.
    ASSERT_TRUE(Preferences_Module::ReadWriteIni("W"));
    Preferences_Module::ReadWriteIni("R");
    ASSERT_TRUE(Preferences_Module::ReadWriteIni("W"));
    Preferences_Module::ReadWriteIni("R");
    quint64 before = inode();
    ASSERT_TRUE(Preferences_Module::ReadWriteIni("W"));
    EXPECT_EQ(inode(), before);
    Preferences::current().MIDIVolume = 77;
    before = inode();
    ASSERT_TRUE(Preferences_Module::ReadWriteIni("W"));
    EXPECT_NE(inode(), before);
    EXPECT_EQ(readLines("vaz8pro.ini")[32], "77");
}
