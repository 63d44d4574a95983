#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <ostream>

#include "app/StartUp.h"
#include "app/ui/App.h"
#include "app/ui/Wiring.h"
#include "banks/ui/P_BANK.h"
#include "banks/ui/S_BANK.h"
#include "base/Dialogs.h"
#include "base/Keeper.h"
#include "base/Miscellenous.h"
#include "base/PrefStore_Module.h"
#include "editor/ui/EditX.h"
#include "keyboard/ui/VPiano.h"
#include "library/ui/SNAP.h"
#include "midi/LoopbackPortLayer.h"
#include "midi/MIDI_Port_Module.h"
#include "model/BundleData.h"
#include "setup/ui/MIDI_IO.h"
#include "tools/ui/Flt_Lib_Win.h"
#include "tools/ui/MorpherCont.h"
#include "tools/ui/MousePad.h"
#include "tools/ui/SndMutCont.h"

namespace
{
// The windows that can be open beside the main window when the user quits,
// each opened as the user opens it.
struct OpenWindow {
    const char *name;
    std::function<void(EditX &)> open;
    std::function<QWidget *()> window;
    // What the window tells as it opens with no instrument, if anything.
    const char *tells = nullptr;
};

const OpenWindow windows[] = {
    {"V-Piano", [](EditX &w) { w.runCommand("OptionsVPiano"); },
     []() -> QWidget * { return VPiano::exists() ? &VPiano::made() : nullptr; }},
    {"MIDI Setup", [](EditX &w) { w.runCommand("meuMIDISet"); },
     []() -> QWidget * { return MIDI_IO::exists() ? &MIDI_IO::made() : nullptr; }},
    {"X-Y Pad", [](EditX &w) { w.runCommand("OptionsXYPad"); },
     []() -> QWidget * { return MousePad::exists() ? &MousePad::made() : nullptr; }},
    {"Program Genetics", [](EditX &w) { w.runCommand("OptionsProgramGenetics"); },
     []() -> QWidget * { return SndMutCont::exists() ? &SndMutCont::made() : nullptr; }},
    {"Morpher", [](EditX &w) { w.runCommand("OptionsMorpher"); },
     []() -> QWidget * { return MorpherCont::exists() ? &MorpherCont::made() : nullptr; },
     // Its start pair is heard as it opens.
     "Check connection."},
    {"Filter Templates", [](EditX &w) { w.runCommand("TemplatesFilter"); },
     []() -> QWidget * { return Flt_Lib_Win::exists() ? &Flt_Lib_Win::made() : nullptr; }},
    {"Snap Shots", [](EditX &w) { w.runCommand("SnapShotViewSnapShots"); },
     []() -> QWidget * { return SNAP::exists() ? &SNAP::made() : nullptr; }},
    {"Program Bank Manager",
     [](EditX &w) {
         w.runCommand("ModeNORMAL");
         w.runCommand("FileVAZ8BankManagerLibrarian");
     },
     []() -> QWidget * { return P_BANK::exists() ? &P_BANK::made() : nullptr; }},
    // Last: the librarian command of a stack mode opens it.
    {"Stack Manager",
     [](EditX &w) {
         w.runCommand("ModeSPLIT");
         w.runCommand("FileVAZ8BankManagerLibrarian");
     },
     []() -> QWidget * { return S_BANK::exists() ? &S_BANK::made() : nullptr; }},
};

struct QuitPath {
    const char *name;
    std::function<void(EditX &)> quit;
};

const QuitPath paths[] = {
    {"Ctrl+Q",
     [](EditX &w) {
         QApplication::setActiveWindow(&w);
         QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
     }},
    {"File > Quit", [](EditX &w) { w.menuItem("FileQuit")->trigger(); }},
    {"closing the main window", [](EditX &w) { w.close(); }},
    {"the desktop session's end", [](EditX &) { Miscellenous::endSession(); }},
};

// The stores a quit writes on a first run, under the preferences root.
const char *const stores[] = {
    "vaz8pro.ini",
    "vaz8rf.ini",
    "cwkdsivaz8.ini",
    "Tarnvale/vaz8lib.ini",
    "Tarnvale/vaz8_Stklib.ini",
    "Tarnvale/za8phantombanks.dat",
    "Tarnvale/vaz8_program_banks.dat",
    "Tarnvale/vaz8_split_banks.dat",
    "Tarnvale/vaz8_double_banks.dat",
};

struct QuitCase {
    const QuitPath *path;
    bool hidden;
};

void PrintTo(const QuitCase &c, std::ostream *os)
{
    *os << c.path->name << (c.hidden ? ", the windows hidden" : ", the windows shown");
}

class EditorQuit : public ::testing::TestWithParam<QuitCase>
{
};
} // namespace

// A window that only hides when asked to close stopped the quit: the main
// window went, the stores were written, and the process ran on with no
// window, holding the settings folder, so every later start was refused.
TEST_P(EditorQuit, EndsTheRunWithEveryStoreWrittenWhateverWindowsAreOpen)
{
    const QuitCase &c = GetParam();
    QTemporaryDir root;
    const BundleData::ResourcesFolder resources(root.filePath("Resources"));
    const PrefStore_Module::PreferencesRoot preferences(root.path());
    MIDI_Port_Module::setLayerFactory([] { return std::make_unique<LoopbackPortLayer>(); });
    StartUp::Stores run;
    ASSERT_TRUE(StartUp::holdSettingsFolder(run));
    bool up = false;
    App::start(run, [&up] { up = true; });
    // What the start would tell waits for the window's first frame.
    Dialogs::hooks().confirm = [](const QString &) { return true; };
    QStringList told;
    Dialogs::hooks().message = [&told](const QString &text) { told << text; };
    ASSERT_TRUE(QTest::qWaitFor([&] { return up; }, 20000));
    ASSERT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    EditX &main = EditX::made();
    for (const OpenWindow &w : windows) {
        SCOPED_TRACE(w.name);
        w.open(main);
        QWidget *window = w.window();
        ASSERT_TRUE(window && window->isVisible());
        if (w.tells) {
            ASSERT_TRUE(QTest::qWaitFor([&told] { return !told.isEmpty(); }, 20000));
            EXPECT_EQ(told, QStringList{w.tells});
            told.clear();
        }
        if (c.hidden)
            window->close();
    }
    for (const char *store : stores)
        ASSERT_FALSE(QFile::exists(root.filePath(store))) << store;
    // What the start and the windows read is written soon and at the quit
    // only through the run's list: a kept file outside it would never be
    // written.
    for (const Keeper *keeper : Keeper::all()) {
        if (keeper->attached())
            EXPECT_EQ(keeper->list(), &run.keepers) << keeper->named().toStdString();
    }

    QTimer::singleShot(0, &main, [&main, &c] { c.path->quit(main); });
    // The loop is given ample time; a quit that does not end it fails here
    // instead of holding the suite.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(30000);
    EXPECT_EQ(Miscellenous::runEventLoop(), 0);
    for (const char *store : stores)
        EXPECT_TRUE(QFile::exists(root.filePath(store))) << store;
    EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    Wiring::tearDown(run.libraries);
}

INSTANTIATE_TEST_SUITE_P(, EditorQuit,
                         ::testing::Values(QuitCase{&paths[0], false}, QuitCase{&paths[0], true},
                                           QuitCase{&paths[1], false}, QuitCase{&paths[1], true},
                                           QuitCase{&paths[2], false}, QuitCase{&paths[2], true},
                                           QuitCase{&paths[3], false}, QuitCase{&paths[3], true}),
                         [](const ::testing::TestParamInfo<QuitCase> &info) {
                             QString name = QString::fromLatin1(info.param.path->name);
                             name.remove(QRegularExpression("[^A-Za-z]"));
                             return (name + (info.param.hidden ? "Hidden" : "Shown")).toStdString();
                         });
