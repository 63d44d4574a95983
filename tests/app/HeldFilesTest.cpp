#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>
#include <optional>

#include "EditorRun.h"
#include "app/CoreWiring.h"
#include "app/StartUp.h"
#include "app/ui/App.h"
#include "app/ui/Wiring.h"
#include "base/Dialogs.h"
#include "base/Keeper.h"
#include "base/Miscellenous.h"
#include "base/PrefStore_Module.h"
#include "base/QuitState.h"
#include "common/DamagedInput.h"
#include "common/FileBytes.h"
#include "common/FreshLibraries.h"
#include "common/NextRun.h"
#include "common/OwnMidiSession.h"
#include "common/OwnSysexSession.h"
#include "editor/ui/EditViewModule.h"
#include "files/FilesSession.h"
#include "library/Libraries.h"
#include "midi/LoopbackPortLayer.h"
#include "midi/MIDI_Port_Module.h"
#include "midi/MidiSession.h"
#include "model/BundleData.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "setup/MIDISetup_Module.h"
#include "setup/Preferences.h"
#include "setup/Preferences_Module.h"
#include "sysex/SysexSession.h"
#include "tools/EngineSettingsFormat.h"
#include "tools/PadPresetClass.h"
#include "tools/ToolsSession.h"
#include "tools/ui/MousePad.h"
#include "transfer/ui/WinSend.h"

#include "StoresOnOwnFolders.h"

namespace
{
// The settings files of a run that starts as main() starts the editor's
// stores, on a folder of the test's own, with an instrument whose output
// the connection watch can find and lose.
struct HeldFilesTest : StoresOnOwnFolders {
    LoopbackPortLayer *layer = nullptr;
    QStringList said;
    // Runs while a question about a kept file is up; false answers No.
    std::function<bool(const QString &)> answer = [](const QString &) { return false; };

    QString settingsPath(const char *name) const { return root.filePath(QStringLiteral("prefs/") + name); }

    // Start-up as main() runs it on the MIDI session installed, the boxes
    // answered by the test.
    void start()
    {
        MIDI_Port_Module::setLayerFactory([this] {
            auto made = std::make_unique<LoopbackPortLayer>();
            made->outputs = {QStringLiteral("VA-Z8")};
            made->inputs = {QStringLiteral("VA-Z8")};
            layer = made.get();
            return made;
        });
        Dialogs::Hooks &h = Dialogs::hooks();
        h.message = [this](const QString &text) { said << text; };
        h.confirm = [](const QString &text) { return text == "Are you sure you want to exit?"; };
        h.confirmDefaultNo = [this](const QString &text) {
            said << text;
            return answer(text);
        };
        ASSERT_TRUE(StartUp::Event_Open(stores).isEmpty());
    }

    // A first run: the instrument's ports chosen, every settings file
    // written as the editor writes it.
    void firstRun()
    {
        NextRun run;
        OwnMidiSession midi;
        start();
        MidiSession::current().ports.MIDI_OUT_STRING = QStringLiteral("VA-Z8");
        MidiSession::current().ports.MIDI_IN_STRING = QStringLiteral("VA-Z8");
        Preferences::current().ED_WIN_H = 1300;
        EXPECT_FALSE(Miscellenous::QuitApp());
        said.clear();
    }

    Keeper *keeperOf(const QString &path)
    {
        for (Keeper *keeper : stores.keepers.all())
            if (keeper->path() == path)
                return keeper;
        return nullptr;
    }

    // What the run's look every few seconds does: a watched store that
    // gives other bytes is told changed, and its write is then due.
    void lookAtWatched()
    {
        for (Keeper *keeper : stores.keepers.all())
            if (keeper->lookedChanged())
                keeper->changed();
    }
};

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

MidiPorts &ports()
{
    return MidiSession::current().ports;
}
} // namespace

// A settings file that did not read whole is written only after the user's
// Yes or a change of the user's: what the editor sets by itself (the
// instrument's output lost and found by the connection watch, the main
// window placed) is no change, while the question is up, after it was
// answered No and at the quit. While the question is up no write of it
// starts, whatever changed.
TEST_F(HeldFilesTest, AHeldSettingsFileIsWrittenOnlyForTheUsersChange)
{
    firstRun();
    struct File {
        const char *name;
        // What the editor sets by itself.
        std::function<void(HeldFilesTest &)> editorSets;
        // What the user sets (a command, a window of the user's).
        std::function<void()> userSets;
    };
    const File files[] = {
        {"vaz8pro.ini",
         [](HeldFilesTest &t) {
             // The instrument's output goes away and the watch sees it, or
             // it comes back and the watch opens it again by its name.
             if (MIDI_Port_Module::OutputReady()) {
                 t.layer->outputs.clear();
                 ASSERT_TRUE(MIDI_Port_Module::OutputGone());
             } else {
                 t.layer->outputs = {QStringLiteral("VA-Z8")};
                 ASSERT_TRUE(MIDISetup_Module::reconnect());
             }
         },
         [] { Preferences::current().MIDIVolume = 77; }},
        {"cwkdsivaz8.ini",
         [](HeldFilesTest &) {
             ports().MIDI_OUT_NUMBER = 0;
             ports().MIDI_OUT_STRING = QStringLiteral("VA-Z8");
         },
         [] { ports().RealTmCnt = !ports().RealTmCnt; }},
        {"vaz8rf.ini", [](HeldFilesTest &) { Preferences_Module::set_EditXposition(1024, 700); },
         [] { Preferences::current().Pref_Control[1] = 1; }},
    };
    for (const File &f : files) {
        for (const bool userChanges : {false, true}) {
            SCOPED_TRACE(testing::Message() << f.name << (userChanges ? ", changed by the user" : ""));
            const QString path = settingsPath(f.name);
            const QByteArray whole = fileBytes(path);
            ASSERT_FALSE(whole.isEmpty());
            const QByteArray damaged = whole + '\0';
            writeBytes(path, damaged);
            NextRun run;
            OwnMidiSession midi;
            renewLibraries(libraries);
            said.clear();

            bool asked = false;
            answer = [&](const QString &text) {
                if (!text.contains(QString("\"") + f.name + "\""))
                    return false;
                asked = true;
                Keeper *kept = keeperOf(path);
                EXPECT_TRUE(kept && kept->held());
                // The question's own event loop lets the timers run.
                f.editorSets(*this);
                lookAtWatched();
                EXPECT_FALSE(kept && kept->saveSoonJob()) << "written while its question is up";
                // Nor does a change of the user's let the write start
                // before the answer.
                if (userChanges) {
                    const Keepers::InHand hand(&stores.keepers, Keepers::Hand::User);
                    f.userSets();
                    EXPECT_FALSE(kept && kept->mustWrite()) << "written while its question is up";
                }
                return false;
            };
            start();
            QCoreApplication::processEvents();
            ASSERT_TRUE(asked);
            Keeper *kept = keeperOf(path);
            ASSERT_TRUE(kept);
            // After the No, the editor goes on setting what it sets.
            f.editorSets(*this);
            lookAtWatched();
            if (userChanges) {
                EXPECT_TRUE(kept->mustWrite()) << "the user's change was not kept";
            } else {
                EXPECT_FALSE(kept->saveSoonJob()) << "written for what the editor set";
            }
            EXPECT_FALSE(Miscellenous::QuitApp());
            EXPECT_EQ(said.filter(QString("\"") + f.name + "\"").size(), 1)
                << said.join("\n---\n").toStdString();
            if (userChanges)
                EXPECT_NE(fileBytes(path), damaged);
            else
                EXPECT_EQ(fileBytes(path), damaged) << "the file changed";
            writeBytes(path, whole);
        }
    }
}

// A MIDI Reset reads the MIDI settings file again: a file that did not read
// whole is named once in the run all the same, and kept as it is.
TEST_F(HeldFilesTest, AResetDoesNotAskAgain)
{
    firstRun();
    const QString path = settingsPath("cwkdsivaz8.ini");
    const QByteArray damaged = fileBytes(path) + '\0';
    writeBytes(path, damaged);
    NextRun run;
    OwnMidiSession midi;
    start();
    QCoreApplication::processEvents();
    ASSERT_EQ(said.filter("\"cwkdsivaz8.ini\"").size(), 1) << said.join("\n---\n").toStdString();
    for (int reset = 0; reset < 2; ++reset) {
        MIDISetup_Module::closeLayer();
        MIDISetup_Module::startLayer();
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(Miscellenous::QuitApp());
    EXPECT_EQ(said.filter("\"cwkdsivaz8.ini\"").size(), 1) << said.join("\n---\n").toStdString();
    EXPECT_EQ(fileBytes(path), damaged);
}

// A settings file the editor would not write back byte for byte from what
// it read is held and named like every other kept file, and kept as it is
// at the quit after an unrelated change: a stray byte inside a value, a
// file cut where a line ends, a line too many, a blank put before a value.
// A file the editor wrote itself reads whole.
TEST_F(HeldFilesTest, ASettingsFileThatWouldNotBeWrittenBackAsItIsIsHeld)
{
    firstRun();
    struct File {
        const char *name;
        // A line holding a value the file's reader takes.
        int valueLine;
        const char *strayValue;
    };
    const File files[] = {
        {"vaz8rf.ini", 33, "13Z00"},
        {"vaz8pro.ini", 32, "1Z00"},
        {"cwkdsivaz8.ini", 6, "oZff"},
    };
    struct Damage {
        const char *what;
        std::function<QByteArray(const QByteArray &whole, const File &f)> apply;
        bool told;
    };
    const auto lineReplaced = [](const QByteArray &whole, int line, const QByteArray &value) {
        QList<QByteArray> lines = whole.split('\n');
        lines[line] = value;
        return lines.join('\n');
    };
    const Damage damages[] = {
        {"as written", [](const QByteArray &w, const File &) { return w; }, false},
        {"a stray byte inside a value",
         [&](const QByteArray &w, const File &f) { return lineReplaced(w, f.valueLine, f.strayValue); },
         true},
        {"cut where a line ends",
         [](const QByteArray &w, const File &) { return w.left(w.lastIndexOf('\n', w.size() - 2) + 1); },
         true},
        {"a line too many", [](const QByteArray &w, const File &) { return w + "1\n"; }, true},
        {"a blank put before a value",
         [&](const QByteArray &w, const File &f) {
             return lineReplaced(w, f.valueLine, ' ' + w.split('\n').at(f.valueLine));
         },
         true},
    };
    for (const File &f : files) {
        const QString path = settingsPath(f.name);
        const QByteArray whole = fileBytes(path);
        ASSERT_FALSE(whole.isEmpty());
        for (const Damage &d : damages) {
            SCOPED_TRACE(testing::Message() << f.name << ", " << d.what);
            const QByteArray damaged = d.apply(whole, f);
            if (QLatin1String(d.what) != QLatin1String("as written"))
                ASSERT_NE(damaged, whole);
            writeBytes(path, damaged);
            NextRun run;
            OwnMidiSession midi;
            renewLibraries(libraries);
            said.clear();
            start();
            QCoreApplication::processEvents();
            // An unrelated change, as the user makes one.
            libraries.PLIB->AddItem(QByteArray(VAV_Program::ImageSize, '\x21'), 3);
            EXPECT_FALSE(Miscellenous::QuitApp());
            const QStringList told = said.filter(QString("\"") + f.name + "\"");
            EXPECT_EQ(told.size(), d.told ? 1 : 0) << said.join("\n---\n").toStdString();
            // Every file's question names the line that holds a stray byte.
            if (QLatin1String(d.what) == QLatin1String("a stray byte inside a value") && !told.isEmpty())
                EXPECT_TRUE(told[0].contains(
                    QString("line %1 holds what its setting cannot take").arg(f.valueLine + 1)))
                    << told[0].toStdString();
            EXPECT_EQ(fileBytes(path), damaged) << "the file changed";
            writeBytes(path, whole);
        }
    }
}

namespace
{
// A pad record the pad gives back as it is: a name, four rows of the
// parameter list, zero bytes between them.
QByteArray padRecord()
{
    QByteArray record(PadPresetClass::RecordSize, '\0');
    record.replace(0, 9, "Hand Made");
    const int rows[] = {3, 17, 42, 99};
    const int at[] = {PadPresetClass::XaAt, PadPresetClass::YaAt, PadPresetClass::XbAt, PadPresetClass::YbAt};
    for (int i = 0; i < 4; ++i)
        record[at[i] + 1] = char(rows[i]);
    return record;
}

// The editor started as main() starts it, the tools' files in place; the
// tools' views and the X-Y pad opened as the user opens them, the run's
// looks made, the views left and the editor quit. What was told of each
// file, and whether each is as it was.
void openToolsAndQuit(const std::map<QString, QByteArray> &files, const std::map<QString, int> &told)
{
    QTemporaryDir root;
    const BundleData::ResourcesFolder resources(root.filePath("Resources"));
    const PrefStore_Module::PreferencesRoot preferences(root.path());
    MIDI_Port_Module::setLayerFactory([] { return std::make_unique<LoopbackPortLayer>(); });
    StartUp::Stores stores;
    ASSERT_TRUE(StartUp::holdSettingsFolder(stores));
    ASSERT_TRUE(QDir().mkpath(PrefStore_Module::path_Preferences()));
    for (const auto &[name, bytes] : files)
        writeBytes(PrefStore_Module::path_Preferences() + name, bytes);
    QStringList said;
    bool up = false;
    App::start(stores, [&] {
        answerAsAUserWhoKeeps(said);
        up = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return up; }, 20000));
    QCoreApplication::processEvents();
    byTheUser(stores.keepers, [] { EditViewModule::OrganizeEdit(EditViewModule::GeneratorView); });
    byTheUser(stores.keepers, [] { EditViewModule::OrganizeEdit(EditViewModule::MorpherView); });
    byTheUser(stores.keepers, [] { MousePad::showPad(); });
    // The run's looks find nothing to write.
    for (Keeper *keeper : stores.keepers.all()) {
        if (!files.count(QFileInfo(keeper->path()).fileName()))
            continue;
        SCOPED_TRACE(keeper->path().toStdString());
        if (keeper->lookedChanged())
            keeper->changed();
        EXPECT_FALSE(keeper->saveSoonJob()) << "written for a view that opened";
    }
    byTheUser(stores.keepers, [] { EditViewModule::OrganizeEdit(EditViewModule::EditorView); });
    QuitState quitState;
    const QuitState::Installed quitInstalled(quitState);
    EXPECT_FALSE(Miscellenous::QuitApp());
    for (const auto &[name, bytes] : files) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(said.filter('"' + name + '"').size(), told.at(name)) << said.join("\n---\n").toStdString();
        EXPECT_EQ(fileBytes(PrefStore_Module::path_Preferences() + name), bytes) << "the file changed";
    }
    Wiring::tearDown(stores.libraries);
}
} // namespace

// The tools' settings have no marker: garbage of their size holds values
// the format cannot hold (flags that are neither on nor off, pad rows past
// what a record can name, bytes between the pad's fields). Such a file is
// held and named, and opening a view writes nothing over it.
TEST(HeldToolFilesTest, ToolSettingsOutOfTheirRangesAreHeld)
{
    const QByteArray pad = randomBytes(PadPresetClass::RecordSize, 5);
    openToolsAndQuit({{"soundGenK7.prfn", randomBytes(EngineSettingsFormat::FileSize, 3)},
                      {"soundMorphK7.prfn", randomBytes(EngineSettingsFormat::FileSize, 4)},
                      {"Vaz8soundPadT.prfn", pad}},
                     {{"soundGenK7.prfn", 1}, {"soundMorphK7.prfn", 1}, {"Vaz8soundPadT.prfn", 1}});
}

// Settings every value of which the format holds read whole: the views
// open over them, and nothing is told or written.
TEST(HeldToolFilesTest, OpeningAViewIsNoChange)
{
    const auto engineFile = [](quint32 seed) {
        return randomBytes(EngineSettingsFormat::FilterSize, seed, 2) +
               randomBytes(EngineSettingsFormat::ButsetSize, seed + 1, 2) + padRecord();
    };
    openToolsAndQuit({{"soundGenK7.prfn", engineFile(7)},
                      {"soundMorphK7.prfn", engineFile(9)},
                      {"Vaz8soundPadT.prfn", padRecord()}},
                     {{"soundGenK7.prfn", 0}, {"soundMorphK7.prfn", 0}, {"Vaz8soundPadT.prfn", 0}});
}

// A send window opened by the user's click sets its interval's default as
// it opens: the editor's set, no change of the user's, so the settings file
// that holds the interval and did not read whole is kept at the quit.
TEST_F(HeldFilesTest, AWindowSettingItsDefaultIsNoChange)
{
    firstRun();
    const QString path = settingsPath("vaz8pro.ini");
    const QByteArray damaged = fileBytes(path) + '\0';
    writeBytes(path, damaged);
    NextRun run;
    OwnMidiSession midi;
    OwnSysexSession sysex;
    KeeperHooks::hooks().runList = [this] { return &stores.keepers; };
    start();
    QCoreApplication::processEvents();
    ASSERT_EQ(said.filter("\"vaz8pro.ini\"").size(), 1);
    // The interval read (a first run's) is one the window's slider cannot show.
    ASSERT_EQ(SysexSession::current().TimerSpoolPeriod, 0);
    {
        const Keepers::InHand hand(&stores.keepers, Keepers::Hand::User);
        WinSend::instance();
        EXPECT_EQ(SysexSession::current().TimerSpoolPeriod, 150);
    }
    WinSend::destroyInstance();
    Keeper *kept = keeperOf(path);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->mustWrite()) << "written for a window that opened";
    EXPECT_FALSE(Miscellenous::QuitApp());
    EXPECT_EQ(fileBytes(path), damaged);
}
