#pragma once

#include <QProcess>
#include <QString>

// A private JACK server for one test run: the dummy driver (no sound card,
// no real-time rights needed) under a name of its own, so that it never
// meets another server. The test process is pointed at it through
// JACK_DEFAULT_SERVER. Stopped by its process id when the object goes.
class JackServer
{
public:
    JackServer();
    ~JackServer();

    // Starts jackd and waits until a JACK client can reach it. On failure
    // error() says why.
    bool start(int timeoutMs = 15000);
    void stop();

    QString name() const { return name_; }
    QString error() const { return error_; }

private:
    QString name_;
    QString error_;
    QProcess process_;
    QByteArray previousServer_;
    bool hadPreviousServer_ = false;
};
