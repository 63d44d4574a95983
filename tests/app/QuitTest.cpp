#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>

#include "app/CoreWiring.h"
#include "base/Dialogs.h"
#include "base/Keeper.h"
#include "base/Miscellenous.h"
#include "base/QuitState.h"
#include "common/FileBytes.h"
#include "library/Libraries.h"
#include "library/QSnapShots.h"
#include "model/VAV_Program.h"

namespace
{
// A store of bytes kept in a file of the test's folder; its writes are
// recorded by name, and a write may be made to throw.
struct QuitStore {
    QByteArray content = "changed";
    Keeper keeper;
    bool throws = false;
};

struct QuitTest : ::testing::Test {
    Libraries libraries;
    QTemporaryDir folder;
    QStringList asked, told, order;
    bool answer = true;
    QuitStore stores[3];
    const char *const names[3] = {"vaz8_program_banks.dat", "vaz8pro.ini", "vaz8lib.ini"};
    Keepers keepers;
    void SetUp() override
    {
        CoreWiring::joinFloors(libraries);
        Dialogs::Hooks &hooks = Dialogs::hooks();
        hooks.confirm = [this](const QString &text) {
            asked << text;
            return answer;
        };
        hooks.message = [this](const QString &text) { told << text; };
        for (size_t i = 0; i < std::size(stores); ++i) {
            QuitStore &store = stores[i];
            Keeper::Store kept = Keeper::ofBytes([&store] { return store.content; });
            kept.write = [this, &store, name = QString::fromLatin1(names[i]),
                          write = kept.write](const QString &path, QString *why) {
                order << name;
                if (store.throws)
                    throw std::runtime_error("disk gone");
                return write(path, why);
            };
            store.keeper.attach(folder.filePath(names[i]), names[i], "it is changed", 4096, std::move(kept));
            // The first run: no file, and what the store holds is to be written.
            ASSERT_FALSE(store.keeper.read());
            keepers.add(store.keeper);
        }
        Miscellenous::QuitSteps &steps = Miscellenous::quitSteps();
        steps.keptFiles = [this] { return &keepers; };
        steps.closePorts = [this] { order << "ports"; };
        // As the wiring binds it to the run's libraries.
        Miscellenous::lostAtQuit() = [this] { return QSnapShots::lostAtQuit(libraries); };
    }
    void TearDown() override { CoreWiring::joinFloors(libraries); }
    const QStringList everyStep{"vaz8_program_banks.dat", "vaz8pro.ini", "vaz8lib.ini", "ports"};
};
} // namespace

TEST_F(QuitTest, YesSavesEveryKeptFileInTheListsOrderAndLaterCloseRequestsPass)
{
    EXPECT_FALSE(Miscellenous::QuitApp());
    EXPECT_EQ(asked, QStringList{"Are you sure you want to exit?"});
    EXPECT_EQ(order, everyStep);
    for (const char *name : names)
        EXPECT_EQ(fileBytes(folder.filePath(name)), QByteArray("changed")) << name;
    EXPECT_TRUE(QuitState::current().QUITED);
    EXPECT_FALSE(Miscellenous::QuitApp());
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(order, everyStep);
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

// Each file is saved whatever the ones before did, and the message names
// those that failed, each by its keeper's file, and only those: a file that
// was replaced is never called kept, and neither is one of which there is
// no copy (none was saved yet, or a folder stands in its place). A save
// that throws is a failed one.
TEST_F(QuitTest, FailedSavesAreNamedFileByFileAndTheLaterOnesStillRun)
{
    struct Case {
        const char *what;
        std::function<void(QuitTest &)> fail;
        QStringList kept;   // failed, their previous copies kept
        QStringList noCopy; // failed, with no copy of them
    };
    const auto saved = [](QuitTest &t, const char *name) {
        QFile file(t.folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("saved before") == 12);
    };
    const Case cases[] = {
        {"a folder in the banks' place",
         [](QuitTest &t) { ASSERT_TRUE(QDir().mkpath(t.folder.filePath("vaz8_program_banks.dat"))); },
         {},
         {"vaz8_program_banks.dat"}},
        {"the settings' write throws", [](QuitTest &t) { t.stores[1].throws = true; }, {}, {"vaz8pro.ini"}},
        {"the settings' write over a saved file throws",
         [&saved](QuitTest &t) {
             saved(t, "vaz8pro.ini");
             t.stores[1].throws = true;
         },
         {"vaz8pro.ini"},
         {}},
        {"both, and the library's write over a saved file throws",
         [&saved](QuitTest &t) {
             ASSERT_TRUE(QDir().mkpath(t.folder.filePath("vaz8_program_banks.dat")));
             saved(t, "vaz8lib.ini");
             t.stores[2].throws = true;
         },
         {"vaz8lib.ini"},
         {"vaz8_program_banks.dat"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QuitTest &t = *this;
        c.fail(t);
        order.clear();
        told.clear();
        QuitState::current().QUITED = false;
        EXPECT_FALSE(Miscellenous::QuitApp());
        EXPECT_EQ(order, everyStep);
        ASSERT_EQ(told.size(), 1);
        QStringList expected;
        if (!c.kept.isEmpty())
            expected << "These files could not be saved; the previous copies are kept:\n" + c.kept.join('\n');
        if (!c.noCopy.isEmpty())
            expected << "These files could not be saved, and there is no earlier copy of them:\n" +
                            c.noCopy.join('\n');
        EXPECT_EQ(told[0].toStdString(), expected.join("\n\n").toStdString());
        // The next row starts with every file as it should be and unwritten.
        for (size_t i = 0; i < std::size(stores); ++i) {
            stores[i].throws = false;
            QDir(folder.filePath(names[i])).removeRecursively();
            QFile::remove(folder.filePath(names[i]));
            stores[i].content += '+';
        }
    }
}

namespace
{
QStringList logged;
void keepLog(QtMsgType, const QMessageLogContext &, const QString &text)
{
    logged << text;
}
} // namespace

// Without the run's list nothing can be saved: the hook names itself, the
// user hears that nothing was saved, and the ports still close.
TEST_F(QuitTest, WithoutTheRunsListNothingIsTakenForASave)
{
    Miscellenous::quitSteps().keptFiles = nullptr;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepLog);
    EXPECT_FALSE(Miscellenous::QuitApp());
    qInstallMessageHandler(previous);
    EXPECT_EQ(order, QStringList{"ports"});
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].contains("Miscellenous::keptFiles"));
    EXPECT_EQ(told, QStringList{"The editor's files could not be saved; the previous copies are kept."});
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
    EXPECT_EQ(order, everyStep);
}
