#include "JackRegistry.h"
#include "JackServer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include <signal.h>
#include <sys/ipc.h>
#include <sys/prctl.h>
#include <sys/sem.h>
#include <unistd.h>

namespace
{

// A registry of JACK 2's layout, as the bytes of one a real server made
// show it: "KCAJ", protocol, type (POSIX), the file's size, the header's
// length, a segment entry's length; eight server entries of a process id and
// "jack-UID:NAME:" (264 bytes each); then 256 segment entries (an index, the
// allocating process, a size and "/jack-UID-N"), untouched by the harness.
// Planted in a folder of its own, with a semaphore of its own for its lock.
class PlantedJackRegistry
{
  public:
    static constexpr int ServerBytes = 264, SegmentBytes = 268, Segments = 256;
    static constexpr int HeaderBytes = 24 + 8 * ServerBytes;
    static constexpr int FileBytes = HeaderBytes + Segments * SegmentBytes;

    struct Entry {
        QByteArray registeredAs;
        pid_t pid;
    };

    explicit PlantedJackRegistry(const std::vector<Entry> &entries)
    {
        path = dir.filePath(QStringLiteral("jack-shm-registry"));
        QByteArray bytes(FileBytes, '\0');
        const auto put32 = [&bytes](int at, quint32 value) { std::memcpy(bytes.data() + at, &value, 4); };
        std::memcpy(bytes.data(), "KCAJ", 4);
        put32(8, 1);
        put32(12, FileBytes);
        put32(16, HeaderBytes);
        put32(20, SegmentBytes);
        for (size_t i = 0; i < entries.size(); ++i) {
            const int at = 24 + int(i) * ServerBytes;
            put32(at, quint32(entries[i].pid));
            std::memcpy(bytes.data() + at + 4, entries[i].registeredAs.constData(),
                        entries[i].registeredAs.size());
        }
        // Segments that gone servers allocated: JACK's own clean-up frees
        // them at the next server start, the harness never.
        for (int i = 0; i < Segments; ++i) {
            const int at = HeaderBytes + i * SegmentBytes;
            const qint16 index = qint16(i);
            std::memcpy(bytes.data() + at, &index, 2);
            if (i < int(entries.size())) {
                put32(at + 4, quint32(entries[size_t(i)].pid));
                put32(at + 8, 4096);
                const QByteArray id = "/jack-0-" + QByteArray::number(i);
                std::memcpy(bytes.data() + at + 12, id.constData(), id.size());
            }
        }
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        planted = bytes;
        key = ::ftok(QFile::encodeName(path).constData(), 'J');
    }

    ~PlantedJackRegistry()
    {
        if (const int id = ::semget(key, 0, 0); id >= 0)
            ::semctl(id, 0, IPC_RMID);
    }

    QByteArray now() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QByteArray serverEntry(const QByteArray &bytes, int i) const
    {
        return bytes.mid(24 + i * ServerBytes, ServerBytes);
    }

    QTemporaryDir dir;
    QString path;
    key_t key = -1;
    QByteArray planted;
};

// The process ids of processes that ran and are gone.
std::vector<pid_t> gonePids(int count)
{
    std::vector<pid_t> pids;
    for (int i = 0; i < count; ++i) {
        QProcess ran;
        ran.start(QStringLiteral("true"), {});
        EXPECT_TRUE(ran.waitForStarted());
        pids.push_back(pid_t(ran.processId()));
        EXPECT_TRUE(ran.waitForFinished());
    }
    return pids;
}

// Processes that live while the test runs: stand-ins for running JACK
// servers (JACK's server library loaded, as in jackd) or a process that took
// over a gone server's process id.
class RunningProcesses
{
  public:
    pid_t start(bool jackServer)
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (jackServer)
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral("libjackserver.so.0"));
        process->setProcessEnvironment(env);
        process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        process->start(QStringLiteral("sleep"), {QStringLiteral("600")});
        EXPECT_TRUE(process->waitForStarted());
        const pid_t pid = pid_t(process->processId());
        // Loaded by the time the program runs.
        QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                if (!maps.open(QIODevice::ReadOnly))
                    return false;
                const QByteArray all = maps.readAll();
                maps.close();
                return all.contains("/sleep") && all.contains("libjackserver") == jackServer;
            },
            20000))
            << "the stand-in " << pid
            << (jackServer ? " did not load JACK's server library" : " did not start");
        processes_.push_back(std::move(process));
        return pid;
    }

    ~RunningProcesses()
    {
        for (auto &process : processes_) {
            process->kill();
            process->waitForFinished();
        }
    }

  private:
    std::vector<std::unique_ptr<QProcess>> processes_;
};

QByteArray registeredAs(const QByteArray &user, const QByteArray &name)
{
    return "jack-" + user + ':' + name + ':';
}

} // namespace

// Seven entries of servers that are gone, of any name and user, one of them
// with its process id taken over by a process that is no JACK server, and
// one running server: the entries of the gone ones are freed at once, under
// JACK's lock, and the running one is kept, as are the header and the
// segments.
TEST(JackRegistry, AStartFreesEveryEntryOfAGoneServerAndKeepsTheRunningOne)
{
    const QByteArray me = QByteArray::number(::getuid());
    RunningProcesses running;
    const pid_t live = running.start(true);
    const pid_t reused = running.start(false);
    const std::vector<pid_t> gone = gonePids(6);
    PlantedJackRegistry planted({{registeredAs(me, "default"), gone[0]},
                                 {registeredAs("4242", "studio"), gone[1]},
                                 {registeredAs(me, "vaz8-test-2"), gone[2]},
                                 {registeredAs(me, "live"), live},
                                 {registeredAs(me, "reused"), reused},
                                 {registeredAs("1000", "x"), gone[3]},
                                 {registeredAs(me, "y"), gone[4]},
                                 {"no user", gone[5]}});
    JackRegistry registry(planted.path, planted.key);
    ASSERT_TRUE(registry.full());
    qint64 now = 0;
    registry.setClock({[&now] { return now; }, [&now](int ms) { now += ms; }});

    QString why;
    EXPECT_TRUE(registry.makeRoom(why)) << why.toStdString();
    EXPECT_EQ(now, 0) << "the start waited for room that freeing the gone servers' entries gave";

    const QByteArray after = planted.now();
    ASSERT_EQ(after.size(), planted.planted.size());
    for (int i = 0; i < JackRegistry::Entries; ++i)
        EXPECT_EQ(planted.serverEntry(after, i), i == 3 ? planted.serverEntry(planted.planted, i)
                                                        : QByteArray(PlantedJackRegistry::ServerBytes, '\0'))
            << "entry " << i;
    EXPECT_EQ(after.left(24), planted.planted.left(24));
    EXPECT_EQ(after.mid(PlantedJackRegistry::HeaderBytes),
              planted.planted.mid(PlantedJackRegistry::HeaderBytes));
    const QList<JackRegistry::Server> left = registry.servers();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].name, QStringLiteral("live"));
    EXPECT_TRUE(left[0].running);
}

// Eight running servers, of this user and others: nothing is freed, and the
// start fails within two minutes, naming every one of them; so does the
// suite.
TEST(JackRegistry, AStartFailsWithinTwoMinutesNamingTheServersOfARegistryFullOfRunningOnes)
{
    const QByteArray me = QByteArray::number(::getuid());
    RunningProcesses running;
    std::vector<PlantedJackRegistry::Entry> entries;
    for (int i = 0; i < JackRegistry::Entries; ++i)
        entries.push_back({registeredAs(i < 2 ? QByteArray("4242") : me, "busy-" + QByteArray::number(i)),
                           running.start(true)});
    PlantedJackRegistry planted(entries);
    JackRegistry registry(planted.path, planted.key);
    qint64 now = 0;
    registry.setClock({[&now] { return now; }, [&now](int ms) { now += ms; }});

    QString why;
    EXPECT_FALSE(registry.makeRoom(why));
    EXPECT_LE(now, 2 * 60 * 1000);
    for (int i = 0; i < JackRegistry::Entries; ++i)
        EXPECT_TRUE(why.contains(QStringLiteral("busy-%1 (").arg(i))) << why.toStdString();
    EXPECT_EQ(planted.now(), planted.planted);

    // The suite's start made again, and those of the tests after it, fail
    // at once while the registry stays full.
    const qint64 spent = now;
    EXPECT_FALSE(registry.makeRoom(why));
    EXPECT_EQ(now, spent);
}

// Nothing is written while another process holds JACK's lock of the
// registry; once it is given back, the gone servers' entries are freed, and
// the lock is given back in turn.
TEST(JackRegistry, FreesNothingWhileAnotherProcessHoldsJacksLock)
{
    const std::vector<pid_t> gone = gonePids(JackRegistry::Entries);
    std::vector<PlantedJackRegistry::Entry> entries;
    for (int i = 0; i < JackRegistry::Entries; ++i)
        entries.push_back({registeredAs("0", "gone-" + QByteArray::number(i)), gone[size_t(i)]});
    PlantedJackRegistry planted(entries);
    // Made and not yet opened, as JACK makes it: held.
    const int lock = ::semget(planted.key, 1, IPC_CREAT | IPC_EXCL | 0666);
    ASSERT_GE(lock, 0) << std::strerror(errno);
    JackRegistry registry(planted.path, planted.key);

    QString error;
    EXPECT_TRUE(registry.freeGone(0, &error).isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("lock"))) << error.toStdString();
    EXPECT_EQ(planted.now(), planted.planted);

    sembuf give{0, 1, 0};
    ASSERT_EQ(::semop(lock, &give, 1), 0);
    EXPECT_EQ(registry.freeGone(JackRegistry::LockWaitMs, &error).size(), JackRegistry::Entries);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_FALSE(registry.full());
    EXPECT_TRUE(registry.servers().isEmpty());
    sembuf take{0, -1, IPC_NOWAIT};
    EXPECT_EQ(::semop(lock, &take, 1), 0) << "the lock was not given back";
}

// A file that is not a registry of the layout known here is never written.
TEST(JackRegistry, AFileOfAnotherLayoutIsLeftAsItIs)
{
    const std::vector<pid_t> gone = gonePids(1);
    std::vector<PlantedJackRegistry::Entry> entries(JackRegistry::Entries, {"jack-0:old:", gone[0]});
    PlantedJackRegistry planted(entries);
    QByteArray other = planted.planted;
    const quint32 longerHeader = PlantedJackRegistry::HeaderBytes + 8;
    std::memcpy(other.data() + 16, &longerHeader, 4);
    QFile file(planted.path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(other);
    file.close();

    JackRegistry registry(planted.path, planted.key);
    QString why;
    registry.makeRoom(why);
    EXPECT_EQ(planted.now(), other);
    EXPECT_TRUE(registry.servers().isEmpty());
}

// The layout read here is that of the registry a real server makes: the
// suite's own server is found in it under its name and process, running.
TEST(JackRegistryOfTheMachine, HoldsAServerOfTheHarnessAsRunning)
{
    JackServer server;
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    bool found = false;
    for (const JackRegistry::Server &s : JackRegistry().servers())
        found |= s.name == server.name() && s.pid == pid_t(server.processId()) && s.running &&
                 s.user == int(::getuid());
    EXPECT_TRUE(found) << server.name().toStdString();
}

namespace
{

// A process that passes for a jackd of that name (as the harness finds one:
// by its command line), in this JACK world or, `elsewhere`, in a world of its
// own: another /dev/shm, as a developer's private one. It waits on its input,
// so it leaves nothing behind when it is killed.
QStringList jackWorldOfItsOwn()
{
    QStringList args{QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private")};
    if (::getuid() != 0)
        args.prepend(QStringLiteral("--map-root-user"));
    return args;
}

// Whether this machine lets a process make a /dev/shm of its own (a
// container may forbid new namespaces).
bool jackWorldsCanBeMade()
{
    return QProcess::execute(QStringLiteral("unshare"),
                             jackWorldOfItsOwn() +
                                 QStringList{QStringLiteral("bash"), QStringLiteral("-c"),
                                             QStringLiteral("mount -t tmpfs tmpfs /dev/shm")}) == 0;
}

void startFakeJackd(QProcess &fake, const QString &name, bool elsewhere)
{
    const QString wait = QStringLiteral("exec -a jackd bash -c 'read -r line; :' -n %1").arg(name);
    fake.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    if (!elsewhere)
        fake.start(QStringLiteral("bash"), {QStringLiteral("-c"), wait});
    else
        fake.start(QStringLiteral("unshare"),
                   jackWorldOfItsOwn() +
                       QStringList{QStringLiteral("bash"), QStringLiteral("-c"),
                                   QStringLiteral("mount -t tmpfs tmpfs /dev/shm && ") + wait});
    ASSERT_TRUE(fake.waitForStarted());
    const QString proc = QStringLiteral("/proc/%1/").arg(fake.processId());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QFile cmdline(proc + QStringLiteral("cmdline"));
            const bool named = cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().startsWith("jackd\0-c");
            return named || fake.state() != QProcess::Running;
        },
        20000));
    ASSERT_EQ(fake.state(), QProcess::Running) << fake.readAll().toStdString();
    ASSERT_EQ(QFileInfo(proc + QStringLiteral("root/dev/shm")).isDir(), true);
}

} // namespace

// A jackd of the slot's name left running in this JACK world is a leftover
// of a test that died, and the start kills it; one in another JACK world of
// the machine is someone else's server, never met by ours, and is left
// running.
TEST(JackServerStart, KillsALeftoverServerOfItsSlotOnlyInItsOwnJackWorld)
{
    if (!jackWorldsCanBeMade())
        GTEST_SKIP() << "this machine lets no process make a /dev/shm of its own";
    JackServer server;
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    const QString name = server.name();
    // The slot stays this object's.
    server.stop();
    QProcess elsewhere;
    ASSERT_NO_FATAL_FAILURE(startFakeJackd(elsewhere, name, true));
    QProcess here;
    ASSERT_NO_FATAL_FAILURE(startFakeJackd(here, name, false));

    ASSERT_TRUE(server.start()) << server.error().toStdString();
    EXPECT_TRUE(here.waitForFinished(20000));
    // A process killed is a zombie by the time the start returns (it waits
    // for the leftovers to end), with no command line left.
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(elsewhere.processId()));
    EXPECT_TRUE(cmdline.open(QIODevice::ReadOnly) && !cmdline.readAll().isEmpty())
        << "the server of another JACK world was killed";
    elsewhere.kill();
    elsewhere.waitForFinished();
}
