#include "JackServer.h"

#include "common/TestOutput.h"
#include "midi/BoundedCalls.h"
#include "midi/JackServerWatch.h"
#include "midi/MidiPortLayer.h"
#include "midi/RtMidiPortLayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jack/jack.h>

#include <fcntl.h>
#include <linux/magic.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/types.h>
#include <unistd.h>

namespace
{

// Far longer than any load explains for a step of a server's start: one
// that takes longer hangs.
constexpr int HangMs = 5 * 60 * 1000;

// How many test servers of this user run at once. Where the suites share
// the machine's /dev/shm, JACK's registry of servers there has eight entries
// for every server of the machine, of every user and build tree, which
// leaves room for two other servers. VAZ8_JACK_SERVERS sets another size (1
// to 6).
int serverSlots()
{
    bool ok = false;
    const int wanted = qEnvironmentVariableIntValue("VAZ8_JACK_SERVERS", &ok);
    return ok ? qBound(1, wanted, 6) : 6;
}

// A slot's server: the user is in the name too, so that a server of the
// harness never has the name of another user's or of an older harness's.
QString slotServerName(int slot)
{
    return QStringLiteral("vaz8-test-u%1-%2").arg(::getuid()).arg(slot);
}

QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The lock folder, made if missing; empty, with `error` naming it, when its
// path holds anything else than a folder of this user's that only this user
// can open: a link, a file, another user's folder is never followed, nor
// waited on.
QString ownLockFolder(const QString &folder, QString &error)
{
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        error = QStringLiteral("the JACK slot lock folder %1 cannot be made: %2").arg(folder, errnoText());
        return {};
    }
    struct stat made {
    };
    if (::lstat(path.constData(), &made) != 0 || !S_ISDIR(made.st_mode) || made.st_uid != ::getuid() ||
        (made.st_mode & 077) != 0) {
        error =
            QStringLiteral("the JACK slot lock folder %1 is not a folder of this user's alone").arg(folder);
        return {};
    }
    return folder;
}

// The semaphores JACK leaves in /dev/shm for clients still open on a server
// at its end (a watch of the editor's is never closed): named for the user,
// the server and the client, and clients for their process, each run would
// leave new ones. The slot's lock keeps every other server of the name out,
// so what is left under the name is this server's.
void removeLeftSemaphores(const QString &server)
{
    QDir shm(QStringLiteral("/dev/shm"));
    const QString pattern = QStringLiteral("jack_sem.%1_%2_*").arg(::getuid()).arg(server);
    for (const QString &left : shm.entryList({pattern}, QDir::Files | QDir::System | QDir::Hidden))
        shm.remove(left);
}

// The outcome of a try for a slot's lock.
constexpr int LockHeldElsewhere = -1;
constexpr int LockFailed = -2;

// A lock the kernel lets go of when the process ends, however it ends: its
// descriptor, LockHeldElsewhere while another holder has it, or LockFailed
// with `error` when it cannot be opened or locked at all, which no wait
// mends.
int tryLock(const QString &path, QString &error)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = errnoText();
        return LockFailed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return fd;
    const bool held = errno == EWOULDBLOCK;
    error = errnoText();
    ::close(fd);
    return held ? LockHeldElsewhere : LockFailed;
}

void unlock(int fd)
{
    ::flock(fd, LOCK_UN);
    ::close(fd);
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

JackServer::JackServer() : ownShm_(inOwnShm())
{
    hadPreviousServer_ = qEnvironmentVariableIsSet("JACK_DEFAULT_SERVER");
    previousServer_ = qgetenv("JACK_DEFAULT_SERVER");
}

JackServer::~JackServer()
{
    stop();
    releaseSlot();
    if (outputFd_ >= 0)
        ::close(outputFd_);
    if (hadPreviousServer_)
        qputenv("JACK_DEFAULT_SERVER", previousServer_);
    else
        qunsetenv("JACK_DEFAULT_SERVER");
}

QString JackServer::clientName(const QString &base)
{
    return base + QStringLiteral(" p%1").arg(QCoreApplication::applicationPid());
}

jack_client_t *JackServer::openClient(const QString &base)
{
    jack_status_t status{};
    return jack_client_open(clientName(base).toUtf8().constData(), JackNoStartServer, &status);
}

bool JackServer::takeSlot(int timeoutMs)
{
    const QString folder = ownLockFolder(lockFolder(ownShm_), error_);
    if (folder.isEmpty())
        return false;
    const int slotCount = serverSlots();
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        for (int slot = 0; slot < slotCount; ++slot) {
            const QString lock = folder + QStringLiteral("/slot-%1.lock").arg(slot);
            QString why;
            const int fd = tryLock(lock, why);
            if (fd == LockFailed) {
                error_ = QStringLiteral("the JACK slot lock %1 cannot be taken: %2").arg(lock, why);
                return false;
            }
            if (fd >= 0) {
                slotLock_ = fd;
                name_ = slotServerName(slot);
                if (!ownShm_)
                    freeDeadSlots(folder, slotCount);
                return true;
            }
        }
        if (clock.elapsed() > timeoutMs) {
            error_ =
                QStringLiteral("all %1 JACK server slots stayed taken (VAZ8_JACK_SERVERS)").arg(slotCount);
            return false;
        }
        QThread::msleep(200);
    }
}

bool JackServer::inOwnShm()
{
    bool ok = false;
    const qulonglong device = qEnvironmentVariable("VAZ8_OWN_SHM").toULongLong(&ok);
    struct stat shm {
    };
    struct statfs kind {
    };
    return ok && ::stat("/dev/shm", &shm) == 0 && qulonglong(shm.st_dev) == device &&
           ::statfs("/dev/shm", &kind) == 0 && kind.f_type == TMPFS_MAGIC;
}

QString JackServer::lockFolder()
{
    return lockFolder(inOwnShm());
}

QString JackServer::lockFolder(bool ownShm)
{
    // In a /dev/shm of the suite's own, the locks go with it.
    if (ownShm)
        return QStringLiteral("/dev/shm/vaz8-jack-%1").arg(::getuid());
    // Otherwise never in the machine's /dev/shm, where they would stay for
    // good: in the user's runtime folder when there is one of the user's
    // alone, else in a folder of the user's under the temporary folder
    // (ownLockFolder refuses one that is not the user's alone).
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat folder {
    };
    if (runtime.startsWith('/') && ::lstat(runtime.constData(), &folder) == 0 && S_ISDIR(folder.st_mode) &&
        folder.st_uid == ::getuid() && (folder.st_mode & 077) == 0)
        return QFile::decodeName(runtime) + QStringLiteral("/vaz8-jack");
    return QDir::tempPath() + QStringLiteral("/vaz8-jack-%1").arg(::getuid());
}

// A run of this user's that was killed (a test's time-out, a killed ctest)
// leaves each of its slots' servers in JACK's registry of the machine, with
// its socket and semaphores: JACK frees the entry of a server that is gone
// only when a server of the same name starts. Six killed at once would hold
// six of the machine's eight entries until runs that happened to need as
// many slots came. So every slot of this user's whose lock nobody holds and
// whose server the registry still names has a server started under its
// name, which takes the entry back, and stopped again.
void JackServer::freeDeadSlots(const QString &folder, int slotCount)
{
    const QByteArray registry = jackRegistry();
    const QString jackd = QStandardPaths::findExecutable(QStringLiteral("jackd"));
    if (registry.isEmpty() || jackd.isEmpty())
        return;
    for (int slot = 0; slot < slotCount; ++slot) {
        const QString name = slotServerName(slot);
        if (name == name_ || !registry.contains(registryEntry(name)))
            continue;
        QString why;
        const int fd = tryLock(folder + QStringLiteral("/slot-%1.lock").arg(slot), why);
        if (fd < 0)
            continue;
        std::fprintf(stderr, "JACK's registry still holds %s of a run that was killed: freeing it\n",
                     name.toUtf8().constData());
        JackServer again;
        again.slotLock_ = fd;
        again.name_ = name;
        if (again.startOnce(jackd))
            again.stop();
        else
            std::fprintf(stderr, "the JACK server %s could not be started to free it: %s\n",
                         name.toUtf8().constData(), again.error_.toUtf8().constData());
    }
}

QByteArray JackServer::registryEntry(const QString &server)
{
    return QStringLiteral("jack-%1:%2:").arg(::getuid()).arg(server).toUtf8();
}

QByteArray JackServer::jackRegistry()
{
    // JACK's own file; read as it is, never waited on, whatever it is.
    const int fd = ::open("/dev/shm/jack-shm-registry", O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray read;
    struct stat kind {
    };
    if (::fstat(fd, &kind) == 0 && S_ISREG(kind.st_mode)) {
        char buffer[65536];
        ssize_t got = 0;
        while (read.size() < (1 << 20) && (got = ::read(fd, buffer, sizeof buffer)) > 0)
            read.append(buffer, qsizetype(got));
    }
    ::close(fd);
    return read;
}

void JackServer::releaseSlot()
{
    if (slotLock_ < 0)
        return;
    unlock(slotLock_);
    slotLock_ = -1;
}

bool JackServer::start()
{
    const QString jackd = QStandardPaths::findExecutable(QStringLiteral("jackd"));
    if (jackd.isEmpty()) {
        error_ = QStringLiteral("jackd not found (install jackd2)");
        return false;
    }
    // Waiting for a slot is not part of the start.
    if (slotLock_ < 0 && !takeSlot(10 * 60 * 1000))
        return false;
    // A server that ends at once (the registry still held by a server of
    // the same name that is going away, a start that lost a race for shared
    // memory) is started again.
    constexpr int Attempts = 3;
    for (int attempt = 1; attempt <= Attempts; ++attempt) {
        if (startOnce(jackd))
            return true;
        stop();
        if (attempt < Attempts)
            QThread::msleep(500);
    }
    releaseSlot();
    return false;
}

bool JackServer::startOnce(const QString &jackd)
{
    qputenv("JACK_DEFAULT_SERVER", name_.toUtf8());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("JACK_DEFAULT_SERVER"), name_);
    // Never let a client start a server of its own behind our back.
    env.insert(QStringLiteral("JACK_NO_START_SERVER"), QStringLiteral("1"));
    qputenv("JACK_NO_START_SERVER", "1");
    process_.setProcessEnvironment(env);
    // What the server prints goes to a file in memory of this object's,
    // never to a pipe: on a loaded machine the server prints a line for
    // every late cycle, and while the test's thread waited on the server no
    // one read the pipe; once it was full, the server's driver stopped in
    // its write, and every cycle with it, until the cycle watch killed the
    // server as hung.
    if (!openOutput())
        return false;
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    // A test process that crashes or is killed by a time-out never reaches
    // stop(): the kernel then kills the server. Not SIGTERM: a server that
    // hangs does not end on it, and would outlive its test under its slot's
    // name, where no later server of the slot could start. What a server
    // killed outright leaves in JACK's registry its slot's next server takes
    // back.
    const int output = outputFd_;
    process_.setChildProcessModifier([output] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::dup2(output, STDOUT_FILENO);
        ::dup2(output, STDERR_FILENO);
    });
    // -S -t: synchronous with a 20 s client time-out (see the header).
    // -r (before the driver): no real-time scheduling, so it runs anywhere,
    // as root in CI or as a user without real-time rights.
    QStringList arguments;
    if (verbose_)
        arguments << QStringLiteral("-v");
    if (synchronous_)
        arguments << QStringLiteral("-S") << QStringLiteral("-t") << QStringLiteral("20000");
    arguments << QStringLiteral("-r") << QStringLiteral("-n") << name_ << QStringLiteral("-d")
              << QStringLiteral("dummy") << QStringLiteral("-r") << QStringLiteral("48000")
              << QStringLiteral("-p") << QStringLiteral("256");
    process_.start(jackd, arguments);
    if (!process_.waitForStarted(HangMs)) {
        error_ = QStringLiteral("jackd did not start: ") + process_.errorString();
        return false;
    }
    // The server is up once a client reaches it, or failed once it ended:
    // on a busy machine that may take long, and the start waits for it.
    // Only a server that does neither for far longer than any load explains
    // (HangMs) is taken to hang.
    QElapsedTimer clock;
    clock.start();
    QString lastRefusal;
    for (;;) {
        if (process_.state() != QProcess::Running) {
            output_ += newOutput();
            error_ = QStringLiteral("jackd ended at once: ") + QString::fromLocal8Bit(output_);
            return false;
        }
        if (openWatcher(lastRefusal)) {
            watchCycles(process_.processId());
            return true;
        }
        if (clock.elapsed() > HangMs)
            break;
        process_.waitForFinished(100);
    }
    output_ += newOutput();
    error_ = QStringLiteral("jackd ran for %1 s without taking a client (%2): %3")
                 .arg(clock.elapsed() / 1000)
                 .arg(lastRefusal, QString::fromLocal8Bit(output_));
    return false;
}

bool JackServer::openWatcher(QString &refusal)
{
    jack_status_t status{};
    const QByteArray server = name_.toUtf8();
    const QByteArray client = clientName(QStringLiteral("vaz8-watch")).toUtf8();
    watcher_ = jack_client_open(client.constData(), jack_options_t(JackNoStartServer | JackServerName),
                                &status, server.constData());
    if (!watcher_) {
        refusal = QStringLiteral("the last client refused with status 0x%1").arg(unsigned(status), 0, 16);
        return false;
    }
    droppedUs_ = false;
    // Kept for the rest of the process: JACK may call it until the client
    // is closed, and a client of a server that went is never closed.
    auto *notice = new ShutdownNotice{&droppedUs_, server};
    keepUnclosed(notice);
    jack_on_info_shutdown(watcher_, &noteShutdown, notice);
    if (jack_set_process_callback(watcher_, &countCycle, &cycles_) != 0 || jack_activate(watcher_) != 0) {
        refusal = QStringLiteral("the last client could not be activated");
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

bool JackServer::allThreadsStopped(qint64 pid)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    const QStringList threads = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (threads.isEmpty())
        return false;
    for (const QString &thread : threads) {
        QFile stat(tasks.filePath(thread + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        // "tid (name) S ...": the state follows the name's last bracket.
        const QByteArray line = stat.readAll();
        const qsizetype state = line.lastIndexOf(") ") + 2;
        if (state < 2 || state >= line.size() || (line[state] != 'T' && line[state] != 't'))
            return false;
    }
    return true;
}

bool JackServer::hang(int timeoutMs)
{
    const qint64 pid = process_.processId();
    if (pid <= 0 || ::kill(pid_t(pid), SIGSTOP) != 0)
        return false;
    QElapsedTimer stopping;
    stopping.start();
    while (!allThreadsStopped(pid)) {
        if (stopping.hasExpired(timeoutMs)) {
            goOn();
            return false;
        }
        QThread::msleep(1);
    }
    return true;
}

void JackServer::goOn()
{
    if (const qint64 pid = process_.processId(); pid > 0)
        ::kill(pid_t(pid), SIGCONT);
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

bool JackServer::openOutput()
{
    if (outputFd_ >= 0)
        ::close(outputFd_);
    outputRead_ = 0;
    output_.clear();
    outputFd_ = ::memfd_create("jackd output", MFD_CLOEXEC);
    if (outputFd_ < 0) {
        error_ = QStringLiteral("no file for the server's output: %1")
                     .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

QByteArray JackServer::newOutput()
{
    QByteArray read;
    if (outputFd_ < 0)
        return read;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::pread(outputFd_, buffer, sizeof buffer, outputRead_);
        if (got <= 0)
            break;
        read.append(buffer, qsizetype(got));
        outputRead_ += got;
    }
    return read;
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
    log.write(output_ + newOutput());
    output_.clear();
}

QString JackServer::lastWords(int lines)
{
    output_ += newOutput();
    QList<QByteArray> all = output_.trimmed().split('\n');
    if (all.size() > lines)
        all = all.mid(all.size() - lines);
    return QString::fromLocal8Bit(all.join('\n'));
}

void JackServer::stop()
{
    stopWatchingCycles();
    // A server that ended under this process's clients: libjack takes its
    // servers for closed once a client's own thread has seen the end, and
    // the next client it opens then closes and deletes every client the
    // process still holds, of any server. A thread that saw the end only
    // after the next server's clients opened would have those deleted under
    // the suite (a crash in a JACK client thread), so the end is waited for
    // here, before any client of a new server opens: the watcher's thread
    // sees it with the others.
    if (watcher_ && (killedAsHung_ || droppedUs_ || process_.state() != QProcess::Running)) {
        QElapsedTimer clock;
        clock.start();
        while (!droppedUs_ && clock.elapsed() < 20000)
            QThread::msleep(5);
    }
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
        // A /dev/shm of the suite's own goes with the suite; the machine's
        // would keep these for good.
        if (process_.state() == QProcess::NotRunning && !ownShm_)
            removeLeftSemaphores(name_);
    }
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

std::shared_ptr<JackServerWatch> JackServer::slowWatch()
{
    std::shared_ptr<JackServerWatch> watch = makeJackServerWatch();
    watch->calls().setLimitMs(SlowServerMs);
    return watch;
}

std::unique_ptr<MidiPortLayer> JackServer::slowLayer(const QString &clientName)
{
    return makeRtMidiPortLayer(clientName, slowWatch());
}
