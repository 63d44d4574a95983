#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>

#include "app/CoreWiring.h"
#include "base/Dialogs.h"
#include "base/Miscellenous.h"
#include "base/QuitState.h"
#include "library/Libraries.h"
#include "library/QSnapShots.h"
#include "model/VAV_Program.h"

namespace
{
struct QuitTest : ::testing::Test {
    Libraries libraries;
    QStringList asked, told, order;
    bool answer = true;
    void SetUp() override
    {
        CoreWiring::joinFloors(libraries);
        Dialogs::Hooks &hooks = Dialogs::hooks();
        hooks.confirm = [this](const QString &text) {
            asked << text;
            return answer;
        };
        hooks.message = [this](const QString &text) { told << text; };
        Miscellenous::QuitSteps &steps = Miscellenous::quitSteps();
        auto record = [this](const char *name, bool ok) {
            return [this, name, ok] {
                order << name;
                return ok;
            };
        };
        steps.killMidi = record("midi", true);
        steps.saveBanks = [this] {
            order << "banks";
            return QStringList();
        };
        steps.saveControlPrefs = record("vaz8rf", true);
        steps.saveIni = record("vaz8pro", true);
        steps.saveLibrary = record("library", true);
        steps.saveStackLibrary = record("stack library", true);
        steps.savePhantoms = record("phantoms", true);
        steps.saveFilterTemplates = record("filter templates", true);
        steps.saveGeneratorSettings = record("generator settings", true);
        steps.saveMorpherSettings = record("morpher settings", true);
        // As the wiring binds it to the run's libraries.
        Miscellenous::lostAtQuit() = [this] { return QSnapShots::lostAtQuit(libraries); };
    }
    void TearDown() override { CoreWiring::joinFloors(libraries); }
};
} // namespace

TEST_F(QuitTest, YesSavesEverythingInOrderAndLaterCloseRequestsPass)
{
    EXPECT_FALSE(Miscellenous::QuitApp());
    EXPECT_EQ(asked, QStringList{"Are you sure you want to exit?"});
    EXPECT_EQ(order, (QStringList{"midi", "banks", "vaz8rf", "vaz8pro", "library", "stack library",
                                  "phantoms", "filter templates", "generator settings", "morpher settings"}));
    EXPECT_TRUE(QuitState::current().QUITED);
    EXPECT_FALSE(Miscellenous::QuitApp());
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(order.size(), 10);
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(QuitTest, NoChangesNothingAndLeavesTheNextRequestAlone)
{
    answer = false;
    EXPECT_TRUE(Miscellenous::QuitApp());
    EXPECT_TRUE(order.isEmpty());
    EXPECT_FALSE(QuitState::current().QUITED);
    // The user's next request, a bank write perhaps, must not be dropped.
    EXPECT_FALSE(QuitState::current().MIDI_DIS);
    // Only the reactivation of the main window is spared its request.
    EXPECT_TRUE(Miscellenous::takeActivationSkip());
    EXPECT_FALSE(Miscellenous::takeActivationSkip());
}

TEST_F(QuitTest, AFailedSaveStillRunsTheLaterOnesAndTellsTheUser)
{
    Miscellenous::quitSteps().saveBanks = [this] {
        order << "banks";
        return QStringList{"vaz8_program_banks.dat"};
    };
    Miscellenous::quitSteps().saveIni = [this]() -> bool {
        order << "vaz8pro";
        throw std::runtime_error("disk gone");
    };
    EXPECT_FALSE(Miscellenous::QuitApp());
    EXPECT_EQ(order, (QStringList{"midi", "banks", "vaz8rf", "vaz8pro", "library", "stack library",
                                  "phantoms", "filter templates", "generator settings", "morpher settings"}));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("vaz8pro.ini"));
}

// The bank files are written one by one: the message names those that
// failed, and only those, so a file that was replaced is never called kept.
TEST_F(QuitTest, FailedSavesAreNamedToTheUserFileByFile)
{
    Miscellenous::quitSteps().saveBanks = [this] {
        order << "banks";
        return QStringList{"vaz8_program_banks.dat"};
    };
    EXPECT_FALSE(Miscellenous::QuitApp());
    EXPECT_EQ(order.size(), 10);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("vaz8_program_banks.dat"));
    EXPECT_FALSE(told[0].contains("vaz8_split_banks.dat"));
    EXPECT_FALSE(told[0].contains("vaz8_double_banks.dat"));
    EXPECT_FALSE(told[0].contains("vaz8pro.ini"));
}

// A bank step that throws has written nothing it can vouch for: all three are named.
TEST_F(QuitTest, ABankStepThatThrowsNamesAllThreeFiles)
{
    Miscellenous::quitSteps().saveBanks = []() -> QStringList { throw std::runtime_error("disk gone"); };
    EXPECT_FALSE(Miscellenous::QuitApp());
    ASSERT_EQ(told.size(), 1);
    for (const char *file : {"vaz8_program_banks.dat", "vaz8_split_banks.dat", "vaz8_double_banks.dat"})
        EXPECT_TRUE(told[0].contains(file)) << file;
}

namespace
{
QStringList logged;
void keepLog(QtMsgType, const QMessageLogContext &, const QString &text)
{
    logged << text;
}
} // namespace

TEST_F(QuitTest, AStepWithNothingInstalledIsLoggedAndNeverTakenForASave)
{
    Miscellenous::quitSteps().saveLibrary = nullptr;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepLog);
    EXPECT_FALSE(Miscellenous::QuitApp());
    qInstallMessageHandler(previous);
    EXPECT_EQ(order, (QStringList{"midi", "banks", "vaz8rf", "vaz8pro", "stack library", "phantoms",
                                  "filter templates", "generator settings", "morpher settings"}));
    // The hook names itself, and the quit names the file it could not save.
    ASSERT_EQ(logged.size(), 2);
    EXPECT_TRUE(logged[0].contains("Miscellenous::saveLibrary"));
    EXPECT_TRUE(logged[1].contains("vaz8lib.ini"));
    // The library was not written, so the user hears so like any failed save.
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("vaz8lib.ini"));
}

// Snapshots live for the run only: the question says how many no file
// keeps (taken, pasted or renamed since the list was saved or loaded), and
// the answer does what it did.
TEST_F(QuitTest, TheQuestionCountsTheSnapshotsNoFileKeeps)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("snaps.vaz8_lib"));
    Dialogs::hooks().saveFile = [&file](const QString &, const QString &, const QString &) { return file; };
    Dialogs::hooks().openFile = [&file](const QString &, const QString &) { return file; };
    const auto take = [this](const char *name) {
        VAV_Program program;
        program.INITIALIZE();
        program.SetNameA(QString::fromLatin1(name));
        QSnapShots::AddSnapShot(libraries, program);
    };
    const QString question = QStringLiteral("Are you sure you want to exit?");
    struct Case {
        const char *what;
        std::function<void()> change;
        QString asked;
    };
    const Case cases[] = {
        {"no snapshot", [] {}, question},
        {"one taken", [&] { take("One"); },
         "1 snapshot not saved with Save Programs will be lost.\n\n" + question},
        {"three taken",
         [&] {
             take("Two");
             take("Three");
         },
         "3 snapshots not saved with Save Programs will be lost.\n\n" + question},
        {"all saved", [&] { ASSERT_TRUE(QSnapShots::Save_Snap_Shots(libraries, QString())); }, question},
        {"one renamed since", [&] { QSnapShots::at(libraries, 1)->SetNameA(QStringLiteral("Renamed")); },
         "1 snapshot not saved with Save Programs will be lost.\n\n" + question},
        {"one more taken", [&] { take("Four"); },
         "2 snapshots not saved with Save Programs will be lost.\n\n" + question},
        {"the list cleared", [&] { QSnapShots::Clear(libraries); }, question},
        {"the saved file loaded again",
         [&] { ASSERT_TRUE(QSnapShots::Load_Snap_Shots(libraries, QString())); }, question},
    };
    answer = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        asked.clear();
        EXPECT_TRUE(Miscellenous::QuitApp());
        EXPECT_EQ(asked, QStringList{c.asked});
    }
    EXPECT_EQ(libraries.SnapPrgCount, 3);
    EXPECT_TRUE(order.isEmpty());
    EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();

    // A Yes saves as ever; the snapshots go with the run.
    take("Five");
    answer = true;
    EXPECT_FALSE(Miscellenous::QuitApp());
    EXPECT_EQ(order.size(), 10);
}
