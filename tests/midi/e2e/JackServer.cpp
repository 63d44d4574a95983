#include "JackServer.h"

#include "common/TestOutput.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <vector>

#include <jack/jack.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

namespace
{

// How many servers of one build tree run at once. JACK's registry of
// servers in /dev/shm has eight entries for every server of the machine,
// and an entry of a server that died without cleaning up is taken back only
// when a server of the same name starts again. So the names come from a
// small fixed pool per build tree, reused run after run, and the pool
// leaves room for the servers of another tree. VAZ8_JACK_SERVERS sets
// another size (1 to 6).
int serverSlots()
{
    bool ok = false;
    const int wanted = qEnvironmentVariableIntValue("VAZ8_JACK_SERVERS", &ok);
    return ok ? qBound(1, wanted, 6) : 4;
}

QString treeKey()
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArrayLiteral(VAZ8_JACK_TREE), QCryptographicHash::Sha1)
            .toHex()
            .left(10));
}

int countCycle(jack_nframes_t, void *arg)
{
    static_cast<std::atomic<quint64> *>(arg)->fetch_add(1);
    return 0;
}

struct ShutdownNotice {
    std::atomic<bool> *dropped;
    QByteArray server;
};

void noteShutdown(jack_status_t, const char *reason, void *arg)
{
    const auto *notice = static_cast<const ShutdownNotice *>(arg);
    std::fprintf(stderr, "the JACK server %s shut this process's clients out: %s\n",
                 notice->server.constData(), reason ? reason : "no reason given");
    notice->dropped->store(true);
}

} // namespace

JackServer::JackServer()
{
    hadPreviousServer_ = qEnvironmentVariableIsSet("JACK_DEFAULT_SERVER");
    previousServer_ = qgetenv("JACK_DEFAULT_SERVER");
}

JackServer::~JackServer()
{
    stop();
    releaseSlot();
    if (hadPreviousServer_)
        qputenv("JACK_DEFAULT_SERVER", previousServer_);
    else
        qunsetenv("JACK_DEFAULT_SERVER");
}

bool JackServer::takeSlot(int timeoutMs)
{
    // A lock the kernel lets go of when the process ends, however it ends.
    const int slotCount = serverSlots();
    const QString key = treeKey();
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        for (int slot = 0; slot < slotCount; ++slot) {
            const QByteArray path = QFile::encodeName(
                QDir::tempPath() + QStringLiteral("/vaz8-jack-%1-%2.lock").arg(key).arg(slot));
            const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (fd < 0)
                continue;
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                slotLock_ = fd;
                name_ = QStringLiteral("vaz8-test-%1-%2").arg(key).arg(slot);
                return true;
            }
            ::close(fd);
        }
        if (clock.elapsed() > timeoutMs) {
            error_ =
                QStringLiteral("all %1 JACK server slots stayed taken (VAZ8_JACK_SERVERS)").arg(slotCount);
            return false;
        }
        QThread::msleep(200);
    }
}

void JackServer::releaseSlot()
{
    if (slotLock_ < 0)
        return;
    ::flock(slotLock_, LOCK_UN);
    ::close(slotLock_);
    slotLock_ = -1;
}

bool JackServer::start(int timeoutMs)
{
    const QString jackd = QStandardPaths::findExecutable(QStringLiteral("jackd"));
    if (jackd.isEmpty()) {
        error_ = QStringLiteral("jackd not found (install jackd2)");
        return false;
    }
    // Waiting for a slot is not part of the start's own time.
    if (slotLock_ < 0 && !takeSlot(10 * 60 * 1000))
        return false;
    // A server that ends at once (the registry still held by a server of
    // the same name that is going away, a start that lost a race for shared
    // memory) is started again.
    constexpr int Attempts = 3;
    for (int attempt = 1; attempt <= Attempts; ++attempt) {
        if (startOnce(jackd, timeoutMs))
            return true;
        stop();
        if (attempt < Attempts)
            QThread::msleep(500);
    }
    releaseSlot();
    return false;
}

bool JackServer::startOnce(const QString &jackd, int timeoutMs)
{
    qputenv("JACK_DEFAULT_SERVER", name_.toUtf8());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("JACK_DEFAULT_SERVER"), name_);
    // Never let a client start a server of its own behind our back.
    env.insert(QStringLiteral("JACK_NO_START_SERVER"), QStringLiteral("1"));
    qputenv("JACK_NO_START_SERVER", "1");
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // A test process that crashes or is killed by a time-out never reaches
    // stop(): the kernel then sends the server the SIGTERM, and the server
    // cleans up after itself as on any stop.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    killLeftoverServers();
    // -S -t: synchronous with a 20 s client time-out (see the header).
    // -r (before the driver): no real-time scheduling, so it runs anywhere,
    // as root in CI or as a user without real-time rights.
    process_.start(jackd, {QStringLiteral("-S"), QStringLiteral("-t"), QStringLiteral("20000"),
                           QStringLiteral("-r"), QStringLiteral("-n"), name_, QStringLiteral("-d"),
                           QStringLiteral("dummy"), QStringLiteral("-r"), QStringLiteral("48000"),
                           QStringLiteral("-p"), QStringLiteral("256")});
    if (!process_.waitForStarted(timeoutMs)) {
        error_ = QStringLiteral("jackd did not start: ") + process_.errorString();
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (process_.state() != QProcess::Running) {
            error_ = QStringLiteral("jackd ended at once: ") + QString::fromLocal8Bit(process_.readAll());
            return false;
        }
        if (openWatcher()) {
            watchCycles(process_.processId());
            return true;
        }
        QThread::msleep(100);
    }
    error_ = QStringLiteral("jackd not reachable in time: ") + QString::fromLocal8Bit(process_.readAll());
    return false;
}

bool JackServer::openWatcher()
{
    jack_status_t status{};
    const QByteArray server = name_.toUtf8();
    watcher_ = jack_client_open("vaz8-watch", jack_options_t(JackNoStartServer | JackServerName), &status,
                                server.constData());
    if (!watcher_)
        return false;
    droppedUs_ = false;
    // Kept for the rest of the process: JACK may call it until the client
    // is closed, and a client of a server that went is never closed.
    auto *notice = new ShutdownNotice{&droppedUs_, server};
    keepUnclosed(notice);
    jack_on_info_shutdown(watcher_, &noteShutdown, notice);
    if (jack_set_process_callback(watcher_, &countCycle, &cycles_) != 0 || jack_activate(watcher_) != 0) {
        closeWatcher();
        return false;
    }
    return true;
}

void JackServer::closeWatcher()
{
    if (!watcher_)
        return;
    if (killedAsHung_ || droppedUs_ || process_.state() != QProcess::Running) {
        keepUnclosed(watcher_);
        watcher_ = nullptr;
        return;
    }
    jack_deactivate(watcher_);
    jack_client_close(watcher_);
    watcher_ = nullptr;
}

void JackServer::keepUnclosed(const void *held)
{
    // Never freed, so that what it holds stays reachable to the very end,
    // after the static destructors.
    static auto *const kept = new std::vector<const void *>;
    kept->push_back(held);
}

bool JackServer::waitForConnections(const QStringList &ports, int timeoutMs)
{
    if (!watcher_)
        return false;
    QElapsedTimer clock;
    clock.start();
    auto connected = [this, &ports] {
        for (const QString &name : ports) {
            const QByteArray n = name.toUtf8();
            jack_port_t *port = jack_port_by_name(watcher_, n.constData());
            if (!port || jack_port_connected(port) < 1)
                return false;
        }
        return true;
    };
    while (!connected()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(5);
    }
    // The connection is in the graph from the first cycle that began after
    // it was made; two whole cycles of ours make sure one of them did.
    const quint64 seen = cycles_.load();
    while (cycles_.load() < seen + 2) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(1);
    }
    return true;
}

bool JackServer::cycling(int quietMs)
{
    if (!running())
        return false;
    const quint64 seen = cycles_.load();
    QElapsedTimer clock;
    clock.start();
    while (cycles_.load() == seen) {
        if (!running() || clock.elapsed() > quietMs)
            return false;
        QThread::msleep(5);
    }
    return true;
}

void JackServer::killAsHung()
{
    const qint64 pid = process_.processId();
    if (pid <= 0 || process_.state() == QProcess::NotRunning)
        return;
    std::fprintf(stderr,
                 "the JACK server %s runs no cycle and refuses clients: it is taken to hang and killed\n",
                 name_.toUtf8().constData());
    killedAsHung_ = true;
    ::kill(pid_t(pid), SIGKILL);
}

void JackServer::keepLog()
{
    // The server's own account (xruns, clients it gave up on) for a run
    // that went wrong; each server of the run after the one before it, so
    // that the account of one that hung or died is not written over by the
    // server started in its place.
    const QString suite = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    QFile log(testOutputPath(QStringLiteral("jackd-%1.log").arg(suite)));
    if (!log.open(QIODevice::Append))
        return;
    const QString ended = process_.exitStatus() == QProcess::CrashExit
                              ? QStringLiteral("ended by a signal")
                              : QStringLiteral("exited with %1").arg(process_.exitCode());
    log.write(QStringLiteral("=== %1 (%2)%3%4\n")
                  .arg(name_, ended, killedAsHung_ ? QStringLiteral(", killed as hung") : QString(),
                       droppedUs_ ? QStringLiteral(", had shut this process's clients out") : QString())
                  .toUtf8());
    log.write(output_ + process_.readAll());
    output_.clear();
}

QString JackServer::lastWords(int lines)
{
    process_.waitForReadyRead(0);
    output_ += process_.readAll();
    QList<QByteArray> all = output_.trimmed().split('\n');
    if (all.size() > lines)
        all = all.mid(all.size() - lines);
    return QString::fromLocal8Bit(all.join('\n'));
}

void JackServer::stop()
{
    stopWatchingCycles();
    // Clients go before their server.
    closeWatcher();
    if (process_.state() != QProcess::NotRunning) {
        const qint64 pid = process_.processId();
        if (pid > 0)
            ::kill(pid_t(pid), SIGTERM);
        // A loaded machine may take a while; a server killed outright leaves
        // its registry entry behind until its name is used again.
        if (!process_.waitForFinished(20000) && pid > 0) {
            ::kill(pid_t(pid), SIGKILL);
            process_.waitForFinished(5000);
        }
        keepLog();
    }
}

// The slot's lock is ours, so a server still running under the slot's name
// belongs to no living test: one that hung and outlived its test (a hung
// server does not end on the SIGTERM its test's end sends it). A new server
// of the same name could not start beside it.
void JackServer::killLeftoverServers()
{
    const QByteArray name = name_.toUtf8();
    const auto leftovers = [&name] {
        QList<pid_t> pids;
        const QStringList entries =
            QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &entry : entries) {
            bool isPid = false;
            const pid_t pid = pid_t(entry.toInt(&isPid));
            if (!isPid)
                continue;
            QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
            if (!cmdline.open(QIODevice::ReadOnly))
                continue;
            const QList<QByteArray> args = cmdline.readAll().split('\0');
            if (args.isEmpty() || !args.first().endsWith("jackd"))
                continue;
            for (qsizetype i = 0; i + 1 < args.size(); ++i)
                if (args.at(i) == "-n" && args.at(i + 1) == name)
                    pids << pid;
        }
        return pids;
    };
    const QList<pid_t> found = leftovers();
    if (found.isEmpty())
        return;
    for (const pid_t pid : found) {
        std::fprintf(stderr, "a JACK server left running as %s (pid %d) is killed\n", name.constData(),
                     int(pid));
        ::kill(pid, SIGKILL);
    }
    QElapsedTimer clock;
    clock.start();
    while (!leftovers().isEmpty() && clock.elapsed() < 10000)
        QThread::msleep(50);
}

// A synchronous server waits for every client, each up to the client
// time-out; but JACK can also deadlock (a client killed while the driver
// waits for it), and then every client call blocks for good and the suite
// hangs until CTest's time-out. Cycles that stop for far longer than the
// client time-out mean that: the server is killed, so the clients' calls
// return with an error and the suite fails there, or starts a new server,
// instead of hanging. VAZ8_JACK_STALL_SECONDS sets the wait (default 90).
void JackServer::watchCycles(qint64 pid)
{
    stopWatchingCycles();
    if (pid <= 0)
        return;
    bool ok = false;
    int stallSeconds = qEnvironmentVariableIntValue("VAZ8_JACK_STALL_SECONDS", &ok);
    if (!ok || stallSeconds <= 0)
        stallSeconds = 90;
    const QByteArray name = name_.toUtf8();
    cycleWatchEnds_ = false;
    killedAsHung_ = false;
    cycleWatch_ = std::thread([this, pid, stallSeconds, name] {
        using Clock = std::chrono::steady_clock;
        quint64 seen = cycles_.load();
        Clock::time_point lastCycle = Clock::now();
        std::unique_lock lock(cycleWatchMutex_);
        while (!cycleWatchWake_.wait_for(lock, std::chrono::seconds(1), [this] { return cycleWatchEnds_; })) {
            // Cycles that stop because the server shut our watcher out say
            // nothing of the server; whoever uses it next starts a new one.
            if (droppedUs_)
                return;
            const quint64 now = cycles_.load();
            if (now != seen) {
                seen = now;
                lastCycle = Clock::now();
            } else if (Clock::now() - lastCycle > std::chrono::seconds(stallSeconds)) {
                std::fprintf(stderr,
                             "the JACK server %s ran no cycle for %d s: it is taken to hang and killed\n",
                             name.constData(), stallSeconds);
                killedAsHung_ = true;
                ++killsByCycleWatch_;
                ::kill(pid_t(pid), SIGKILL);
                return;
            }
        }
    });
}

void JackServer::stopWatchingCycles()
{
    if (!cycleWatch_.joinable())
        return;
    {
        std::lock_guard lock(cycleWatchMutex_);
        cycleWatchEnds_ = true;
    }
    cycleWatchWake_.notify_all();
    cycleWatch_.join();
}
