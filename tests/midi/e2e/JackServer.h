#pragma once

#include <QProcess>
#include <QString>

#include <atomic>

typedef struct _jack_client jack_client_t;

// A private JACK server for one test run: the dummy driver (no sound card,
// no real-time rights needed) under a name of its own, so that it never
// meets another server. The test process is pointed at it through
// JACK_DEFAULT_SERVER. Stopped by its process id when the object goes, and
// by the kernel when the test process dies first.
//
// The server runs synchronously with a long client time-out. JACK's default
// (asynchronous, a time-out of two periods) starts the next cycle over any
// client that has not finished the last one: on a loaded machine without
// real-time scheduling that happens hundreds of times a run, and every MIDI
// event still in such a client's port buffer is lost. Synchronous, the
// server waits for every client instead, so a busy machine runs slower but
// delivers every event.
class JackServer
{
  public:
    JackServer();
    ~JackServer();

    // Starts jackd and waits until a JACK client can reach it. On failure
    // error() says why.
    bool start(int timeoutMs = 15000);
    void stop();

    // Waits until each of the ports (client:port) is connected and the
    // server has run whole cycles since, so that a message sent now travels
    // over the connection; a connection only joins the graph at the start
    // of a cycle.
    bool waitForConnections(const QStringList &ports, int timeoutMs = 10000);

    QString name() const { return name_; }
    QString error() const { return error_; }

  private:
    bool openWatcher();
    void closeWatcher();
    void keepLog();

    QString name_;
    QString error_;
    QProcess process_;
    QByteArray previousServer_;
    bool hadPreviousServer_ = false;
    // A client of our own that counts the server's cycles.
    jack_client_t *watcher_ = nullptr;
    std::atomic<quint64> cycles_{0};
};
