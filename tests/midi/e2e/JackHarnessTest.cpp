#include "JackServer.h"
#include "PlantedJackd.h"
#include "common/ChildTest.h"
#include "midi/JackServerWatch.h"
#include "midi/RtMidiPortLayer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include <jack/jack.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// VAZ8_OWN_SHM hidden while it lives: a server made meanwhile takes the way
// of a suite that shares the machine's /dev/shm.
class SharedWay
{
  public:
    SharedWay() : had_(qgetenv("VAZ8_OWN_SHM")) { qunsetenv("VAZ8_OWN_SHM"); }
    ~SharedWay()
    {
        if (!had_.isEmpty())
            qputenv("VAZ8_OWN_SHM", had_);
    }

  private:
    const QByteArray had_;
};

// The user's lock folder put aside while the test plants another in its
// place, and put back after.
class PlantedLockFolder
{
  public:
    PlantedLockFolder() : folder(JackServer::lockFolder()), aside_(folder + QStringLiteral(".aside"))
    {
        had_ = QFileInfo::exists(folder) && QDir().rename(folder, aside_);
    }
    ~PlantedLockFolder()
    {
        QFile::remove(folder);
        QDir(folder).removeRecursively();
        if (had_)
            QDir().rename(aside_, folder);
    }

    const QString folder;

  private:
    const QString aside_;
    bool had_ = false;
};

} // namespace

// A lock folder or a slot's lock this user cannot have as their own is said
// at once, naming it, instead of being waited on as a slot another holds: a
// user who cannot open the locks would otherwise wait out every start. A
// folder that is not this user's alone is never used, wherever it leads.
TEST(JackServerSlots, ALockThatCannotBeHadFailsTheStartAtOnceNamingIt)
{
    // Planted in the machine's /dev/shm, these would be in the way of the
    // user's other runs.
    if (!JackServer::inOwnShm())
        GTEST_SKIP() << "runs only in a /dev/shm of its own (through run-in-own-shm.sh, as CTest runs it)";
    QTemporaryDir elsewhere;
    struct Case {
        const char *what;
        std::function<void(const QString &folder)> plant;
        // Which path the error names: the folder, or its only slot's lock.
        bool namesTheLock;
    } const cases[] = {
        {"a link to another folder",
         [&elsewhere](const QString &folder) { QFile::link(elsewhere.path(), folder); }, false},
        {"a file", [](const QString &folder) { QFile(folder).open(QIODevice::WriteOnly); }, false},
        {"a folder others can open",
         [](const QString &folder) {
             ::mkdir(QFile::encodeName(folder).constData(), 0777);
             // As the umask may have left it.
             ::chmod(QFile::encodeName(folder).constData(), 0777);
         },
         false},
        {"a slot's lock that is a folder",
         [](const QString &folder) {
             ::mkdir(QFile::encodeName(folder).constData(), 0700);
             QDir(folder).mkdir(QStringLiteral("slot-0.lock"));
         },
         true},
    };
    // One slot, so that a lock that cannot be had leaves no other to take.
    const QByteArray slotsBefore = qgetenv("VAZ8_JACK_SERVERS");
    qputenv("VAZ8_JACK_SERVERS", "1");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PlantedLockFolder planted;
        c.plant(planted.folder);
        JackServer server;
        EXPECT_FALSE(server.start());
        const QString named =
            c.namesTheLock ? planted.folder + QStringLiteral("/slot-0.lock") : planted.folder;
        EXPECT_TRUE(server.error().contains(named)) << server.error().toStdString();
        EXPECT_TRUE(QDir(elsewhere.path()).isEmpty()) << "the start wrote through a link";
    }
    if (slotsBefore.isEmpty())
        qunsetenv("VAZ8_JACK_SERVERS");
    else
        qputenv("VAZ8_JACK_SERVERS", slotsBefore);
}

// JACK frees the registry entry of a server killed outright only when a
// server of the same name starts again, and its registry has room for
// eight. The harness frees none itself: each start takes its slot's name
// again, so servers killed one after another, more than the registry holds,
// leave it never full.
TEST(JackServerSlots, ServersKilledOutrightOneAfterAnotherNeverFillJacksRegistry)
{
    // One more than the registry's eight entries.
    for (int killed = 0; killed < 9; ++killed) {
        JackServer server;
        ASSERT_TRUE(server.start()) << "start " << killed + 1 << ": " << server.error().toStdString();
        ASSERT_EQ(::kill(pid_t(server.processId()), SIGKILL), 0);
        server.stop();
    }
}

// Where the suites share the machine's /dev/shm, the slots' locks are kept
// out of it, where they would stay for good: in the user's runtime folder
// when it is the user's alone, or else in a folder of the user's under the
// temporary folder. A server started and stopped leaves nothing of the
// harness's in /dev/shm.
TEST(JackServerSlots, SharingTheMachinesShmTheLocksAreKeptOutOfIt)
{
    if (!JackServer::inOwnShm())
        GTEST_SKIP() << "runs only in a /dev/shm of its own (through run-in-own-shm.sh, as CTest runs it)";
    SharedWay shared;
    const QByteArray runtimeBefore = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir runtime;
    QTemporaryDir open;
    ASSERT_TRUE(QFile::setPermissions(open.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                       QFile::ReadOther | QFile::ExeOther));
    const QString temporary = QDir::tempPath() + QStringLiteral("/vaz8-jack-%1").arg(::getuid());
    const bool hadTemporary = QFileInfo::exists(temporary);
    struct Case {
        const char *what;
        QByteArray runtime;
        QString folder;
    } const cases[] = {
        {"the user's runtime folder", runtime.path().toUtf8(), runtime.path() + QStringLiteral("/vaz8-jack")},
        {"no runtime folder", {}, temporary},
        {"a runtime folder others can open", open.path().toUtf8(), temporary},
        {"a relative runtime folder", "run/user", temporary},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.runtime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", c.runtime);
        EXPECT_EQ(JackServer::lockFolder().toStdString(), c.folder.toStdString());
        const auto ours = [] {
            return QDir(QStringLiteral("/dev/shm"))
                .entryList({QStringLiteral("vaz8-jack*")},
                           QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        };
        // The suite's own servers' locks, in the /dev/shm of its own.
        const QStringList before = ours();
        {
            JackServer server;
            ASSERT_TRUE(server.start()) << server.error().toStdString();
            EXPECT_FALSE(QDir(c.folder).entryList({QStringLiteral("slot-*.lock")}, QDir::Files).isEmpty());
        }
        EXPECT_EQ(ours().join(QLatin1Char(' ')).toStdString(), before.join(QLatin1Char(' ')).toStdString());
    }
    if (runtimeBefore.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", runtimeBefore);
    if (!hadTemporary)
        QDir(temporary).removeRecursively();
}

// Run by the test below as a process of its own: a run that holds three
// slots' servers and is killed, as a killed ctest's suites are.
TEST(JackServerSlots, DISABLED_RunKilledHoldingItsSlots)
{
    for (int slot = 0; slot < 3; ++slot) {
        auto *server = new JackServer;
        ASSERT_TRUE(server->start()) << server->error().toStdString();
        std::printf("held %s %lld\n", server->name().toUtf8().constData(), server->processId());
    }
    std::fflush(stdout);
    std::_Exit(0);
}

// A killed run's servers each leave an entry of JACK's registry, their
// socket and semaphores in the machine's /dev/shm; JACK frees them only when
// a server of the same name starts, and a later run that needs one slot
// takes only one name again. The next server of the user frees every slot
// of the user's that no run holds, so a killed run holds no entry of the
// machine's for longer than until the next start.
TEST(JackServerSlots, AStartFreesWhatAKilledRunOfTheUsersLeftInJacksRegistry)
{
    // The killed run's servers would hold entries of the machine's registry
    // while the test runs.
    if (!JackServer::inOwnShm())
        GTEST_SKIP() << "runs only in a /dev/shm of its own (through run-in-own-shm.sh, as CTest runs it)";
    SharedWay shared;
    const QByteArray slotsBefore = qgetenv("VAZ8_JACK_SERVERS");
    qputenv("VAZ8_JACK_SERVERS", "3");
    QProcess killed;
    startChildTest(killed, QStringLiteral("JackServerSlots.DISABLED_RunKilledHoldingItsSlots"));
    ASSERT_TRUE(killed.waitForFinished(120000));
    QStringList names;
    for (const QByteArray &line : killed.readAllStandardOutput().split('\n')) {
        if (!line.startsWith("held "))
            continue;
        const QList<QByteArray> words = line.split(' ');
        names << QString::fromUtf8(words.value(1));
        const pid_t pid = pid_t(words.value(2).toLongLong());
        // Gone for JACK too, which takes a zombie for a server that runs.
        ASSERT_TRUE(QTest::qWaitFor([pid] { return !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)); },
                                    20000));
    }
    ASSERT_EQ(names.size(), 3) << killed.readAllStandardError().toStdString();
    const auto left = [&names] {
        QStringList found;
        const QByteArray registry = JackServer::jackRegistry();
        const QStringList files = QDir(QStringLiteral("/dev/shm"))
                                      .entryList(QDir::Files | QDir::System | QDir::Hidden |
                                                 QDir::AllEntries | QDir::NoDotAndDotDot);
        for (const QString &name : names) {
            if (registry.contains(JackServer::registryEntry(name)))
                found << name + QStringLiteral(" in the registry");
            for (const QString &file : files)
                if (file.contains(QStringLiteral("_%1_").arg(name)))
                    found << file;
        }
        return found;
    };
    ASSERT_EQ(left().filter(QStringLiteral(" in the registry")).size(), 3)
        << "what the killed run left: " << left().join(QStringLiteral(", ")).toStdString();

    {
        JackServer next;
        ASSERT_TRUE(next.start()) << next.error().toStdString();
        EXPECT_EQ(next.name(), names.first());
        next.stop();
    }
    EXPECT_TRUE(left().isEmpty()) << left().join(QStringLiteral(", ")).toStdString();
    if (slotsBefore.isEmpty())
        qunsetenv("VAZ8_JACK_SERVERS");
    else
        qputenv("VAZ8_JACK_SERVERS", slotsBefore);
}

// JACK keeps a semaphore in /dev/shm for every client, named for the server
// and the client, and frees it as the client closes. A watch of the
// editor's is never closed, so its semaphore outlives the server; with
// clients named for their process, every run of suites sharing the
// machine's /dev/shm would leave new ones there. The harness takes them when
// it stops its server.
TEST(JackServerStop, LeavesNoSemaphoreOfAClientStillOpenInTheMachinesShm)
{
    SharedWay shared;
    JackServer server;
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    const std::shared_ptr<JackServerWatch> watch = JackServer::slowWatch();
    ASSERT_NE(watch->running(JackServer::clientName(QStringLiteral("vaz8-left")).toStdString()), nullptr);
    const auto left = [name = server.name()] {
        return QDir(QStringLiteral("/dev/shm"))
            .entryList({QStringLiteral("jack_sem.%1_%2_*").arg(::getuid()).arg(name)},
                       QDir::Files | QDir::System | QDir::Hidden);
    };
    ASSERT_FALSE(left().isEmpty());
    server.stop();
    EXPECT_TRUE(left().isEmpty()) << left().join(QStringLiteral(", ")).toStdString();
}

// A server prints while the test handles no event (it waits on the server,
// or works without turning the event loop): a verbose one prints some four
// kilobytes for every client that opens and closes, as a loaded one prints
// a line for every late cycle. Into a pipe that nobody read, the server
// stopped in its write after a few dozen lines, and with it every cycle and
// every answer to a client. Its output is kept all the same.
TEST(JackServerOutput, AServerPrintingWhileNoEventIsHandledRunsOn)
{
    // A jackd that is the real one, verbose.
    PlantedJackd verbose(QStringLiteral("exec \"$REAL\" -v \"$@\""));
    ASSERT_TRUE(verbose.isPlanted());
    JackServer server;
    const bool started = server.start();
    verbose.putBack();
    ASSERT_TRUE(started) << server.error().toStdString();

    // About 200 kB of the server's lines, no event handled meanwhile.
    for (int i = 0; i < 50; ++i) {
        jack_client_t *client = JackServer::openClient(QStringLiteral("vaz8-talk"));
        ASSERT_NE(client, nullptr) << "client " << i << " found no server that answers";
        jack_client_close(client);
    }
    EXPECT_TRUE(server.cycling());
    EXPECT_TRUE(server.lastWords(400).contains(QStringLiteral("ClientExternalOpen")));
}

// Run by the test below as a process of its own: a server that hangs (a
// stopped one stands in), and the process ends without stopping it, as a
// test process that crashes or is killed by a time-out does.
TEST(JackServerStart, DISABLED_ProcessThatEndsUnderAHangingServer)
{
    auto *server = new JackServer;
    ASSERT_TRUE(server->start()) << server->error().toStdString();
    ASSERT_EQ(::kill(pid_t(server->processId()), SIGSTOP), 0);
    std::printf("hanging server %lld\n", server->processId());
    std::fflush(stdout);
    std::_Exit(0);
}

// A server that hangs does not end on a SIGTERM. Left running after its
// test process, it would keep its slot's name, where no later server of the
// slot could start, and keep JACK's files alive: it goes with the process.
TEST(JackServerStart, AServerThatHangsDoesNotOutliveItsTestProcess)
{
    QProcess child;
    startChildTest(child, QStringLiteral("JackServerStart.DISABLED_ProcessThatEndsUnderAHangingServer"));
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray said = child.readAllStandardOutput();
    const qsizetype at = said.indexOf("hanging server ");
    ASSERT_GE(at, 0) << said.toStdString() << child.readAllStandardError().toStdString();
    const pid_t pid = pid_t(said.mid(at + 15).split('\n').first().toLongLong());
    ASSERT_GT(pid, 0);
    // Gone, or a zombie its new parent has not reaped yet.
    const auto gone = [pid] {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        return !stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ");
    };
    const bool ended = QTest::qWaitFor(gone, 20000);
    if (!ended)
        ::kill(pid, SIGKILL);
    EXPECT_TRUE(ended) << "the hanging server " << pid << " outlived its test process";
}
