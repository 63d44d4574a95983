#include "JackServer.h"

#include "midi/RtMidiPortLayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>

#include <signal.h>

JackServer::JackServer()
    : name_(QStringLiteral("vaz8-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(quintptr(this), 0, 16))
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
    // -r (before the driver): no real-time scheduling, so it runs anywhere,
    // as root in CI or as a user without real-time rights.
    process_.start(jackd, {QStringLiteral("-r"), QStringLiteral("-n"), name_, QStringLiteral("-d"),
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
        // Reachable once a client of ours gets through to it.
        if (makeRtMidiPortLayer(QStringLiteral("vaz8-probe"))->apiName().contains(QStringLiteral("JACK"),
                                                                                  Qt::CaseInsensitive))
            return true;
        QThread::msleep(100);
    }
    error_ = QStringLiteral("jackd not reachable in time: ") + QString::fromLocal8Bit(process_.readAll());
    return false;
}

void JackServer::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    const qint64 pid = process_.processId();
    if (pid > 0)
        ::kill(pid_t(pid), SIGTERM);
    if (!process_.waitForFinished(5000) && pid > 0) {
        ::kill(pid_t(pid), SIGKILL);
        process_.waitForFinished(2000);
    }
}
