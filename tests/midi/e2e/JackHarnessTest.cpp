#include "JackRegistry.h"
#include "JackServer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

#include <signal.h>
#include <sys/ipc.h>
#include <sys/prctl.h>
#include <sys/sem.h>
#include <unistd.h>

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
void startFakeJackd(QProcess &fake, const QString &name, bool elsewhere)
{
    const QString wait = QStringLiteral("exec -a jackd bash -c 'read -r line; :' -n %1").arg(name);
    fake.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    if (!elsewhere) {
        fake.start(QStringLiteral("bash"), {QStringLiteral("-c"), wait});
    } else {
        QStringList args{QStringLiteral("--mount"), QStringLiteral("--propagation"),
                         QStringLiteral("private")};
        if (::getuid() != 0)
            args.prepend(QStringLiteral("--map-root-user"));
        fake.start(QStringLiteral("unshare"),
                   args + QStringList{QStringLiteral("bash"), QStringLiteral("-c"),
                                      QStringLiteral("mount -t tmpfs tmpfs /dev/shm && ") + wait});
    }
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
