#include "JackServer.h"

#include "common/TestOutput.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <jack/jack.h>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace
{

// One name per build tree. JACK keeps a registry of servers in /dev/shm
// with room for a few, and reclaims an entry of a server that died without
// cleaning up only when a server of the same name starts again: a name of
// its own per run would leave such entries until the registry is full.
QString serverName()
{
    const QByteArray where = QCoreApplication::applicationFilePath().toUtf8();
    return QStringLiteral("vaz8-test-") +
           QString::fromLatin1(QCryptographicHash::hash(where, QCryptographicHash::Sha1).toHex().left(10));
}

int countCycle(jack_nframes_t, void *arg)
{
    static_cast<std::atomic<quint64> *>(arg)->fetch_add(1);
    return 0;
}

} // namespace

JackServer::JackServer() : name_(serverName())
{
    hadPreviousServer_ = qEnvironmentVariableIsSet("JACK_DEFAULT_SERVER");
    previousServer_ = qgetenv("JACK_DEFAULT_SERVER");
}

JackServer::~JackServer()
{
    stop();
    if (hadPreviousServer_)
        qputenv("JACK_DEFAULT_SERVER", previousServer_);
    else
        qunsetenv("JACK_DEFAULT_SERVER");
}

bool JackServer::start(int timeoutMs)
{
    const QString jackd = QStandardPaths::findExecutable(QStringLiteral("jackd"));
    if (jackd.isEmpty()) {
        error_ = QStringLiteral("jackd not found (install jackd2)");
        return false;
    }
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
    // -S -t: synchronous with a 20 s client time-out (see the header).
    // -r (before the driver): no real-time scheduling, so it runs anywhere,
    // as root in CI or as a user without real-time rights.
    process_.start(jackd, {QStringLiteral("-S"), QStringLiteral("-t"), QStringLiteral("20000"),
                           QStringLiteral("-r"), QStringLiteral("-n"), name_, QStringLiteral("-d"),
                           QStringLiteral("dummy"), QStringLiteral("-r"), QStringLiteral("48000"),
                           QStringLiteral("-p"), QStringLiteral("256")});
    if (!process_.waitForStarted(5000)) {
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
        if (openWatcher())
            return true;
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
    jack_deactivate(watcher_);
    jack_client_close(watcher_);
    watcher_ = nullptr;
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

void JackServer::keepLog()
{
    // The server's own account (xruns, clients it gave up on) for a run
    // that went wrong.
    QFile log(testOutputPath(QStringLiteral("jackd.log")));
    if (log.open(QIODevice::WriteOnly))
        log.write(process_.readAll());
}

void JackServer::stop()
{
    // Clients go before their server.
    closeWatcher();
    if (process_.state() == QProcess::NotRunning)
        return;
    const qint64 pid = process_.processId();
    if (pid > 0)
        ::kill(pid_t(pid), SIGTERM);
    if (!process_.waitForFinished(5000) && pid > 0) {
        ::kill(pid_t(pid), SIGKILL);
        process_.waitForFinished(2000);
    }
    keepLog();
}
