#pragma once

#include "JackRegistry.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

typedef struct _jack_client jack_client_t;

// A private JACK server for one test suite: the dummy driver (no sound
// card, no real-time rights needed) under a name of its own, so that it never
// meets another server. The test process is pointed at it through
// JACK_DEFAULT_SERVER. Stopped with SIGTERM and waited for when the object
// goes, and by the kernel when the test process dies first.
//
// Suites run side by side, but JACK's registry of servers has room for only
// a few (see serverSlots() in JackServer.cpp): a server takes one of a small
// pool of slots of the machine, shared by every build tree, waiting while
// all are taken, and the slot's number is its name. Before a start, the
// entries of servers that are gone, of any program, are freed
// (JackRegistry.h).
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

    // Takes a slot, starts jackd and waits until a JACK client can reach it
    // or jackd ends, however long a busy machine takes; a server that ends
    // at once is started again a few times. On failure error() says why (a
    // registry of servers full of running ones, naming them, too).
    bool start();
    void stop();
    bool running() const
    {
        return !killedAsHung_ && !droppedUs_ && process_.state() == QProcess::Running && watcher_ != nullptr;
    }
    // Whether the server still runs cycles: true as soon as one passes,
    // false when none does within quietMs. A server waiting for a slow
    // client pauses for up to its client time-out (20 s), so a client it
    // refused says only that it may have hung; this tells.
    bool cycling(int quietMs = 25000);
    // Kills a server taken to hang, as the cycle watch does after a longer
    // wait, so that it is started anew at once (see killedAsHung()).
    void killAsHung();
    // The server hung and was killed (see watchCycles in JackServer.cpp):
    // the clients still open on it must not be closed, as closing a port of
    // a server that is gone crashes inside the JACK library.
    bool killedAsHung() const { return killedAsHung_; }
    // How many of this object's servers the cycle watch killed: a hang the
    // suite only got over by waiting out the watch.
    int killsByCycleWatch() const { return killsByCycleWatch_; }

    // base named for this process: every client a suite opens is. JACK
    // finds a client's socket by the client's name alone, machine-wide
    // (/dev/shm/jack_NAME_UID_0), whatever its server: clients of one name
    // that suites running side by side open at once on their own servers
    // take each other's socket, and a server then waits on a client that is
    // not its own.
    static QString clientName(const QString &base);

    // What holds clients of a server that hung or died is kept, unclosed,
    // for the rest of the process: closing a client there crashes inside the
    // JACK library. It stays where the leak check sees it reachable.
    template <typename T> static void letGo(std::unique_ptr<T> &owner)
    {
        if (owner)
            keepUnclosed(owner.release());
    }
    static void keepUnclosed(const void *held);

    // Waits until each of the ports (client:port) is connected and the
    // server has run whole cycles since, so that a message sent now travels
    // over the connection; a connection only joins the graph at the start
    // of a cycle.
    bool waitForConnections(const QStringList &ports, int timeoutMs = 20000);

    // The last lines the server printed (a client it refused, and why), for
    // the report of a step that failed; all of it goes to the log at stop.
    QString lastWords(int lines = 15);

    // The names of this user's servers in JACK's registry whose process is
    // gone: entries of servers that were killed.
    static QStringList leftInRegistry();

    // What JACK leaves in /dev/shm of a server that no longer runs: the
    // semaphore of every client still open on it at its end (a watch of the
    // editor's is never closed), and the shared memory of a server killed
    // outright. Their names hold the server's name, and clients' names hold
    // their process, so each run would leave new ones for good. Only for a
    // server of this process whose process has ended; `withMemory` also
    // takes its shared memory, which JACK frees itself only when a server of
    // the same name starts again.
    static void removeWhatWasLeft(const QString &server, bool withMemory);

    QString name() const { return name_; }
    qint64 processId() const { return process_.processId(); }
    QString error() const { return error_; }

  private:
    bool takeSlot(int timeoutMs);
    void releaseSlot();
    bool startOnce(const QString &jackd);
    bool openWatcher(QString &refusal);
    void closeWatcher();
    void keepLog();
    void killLeftoverServers();
    void watchCycles(qint64 pid);
    void stopWatchingCycles();

    QString name_;
    QString error_;
    QProcess process_;
    // What the server printed and lastWords() read before the stop.
    QByteArray output_;
    QByteArray previousServer_;
    bool hadPreviousServer_ = false;
    int slotLock_ = -1;
    // Spends the wait for room in a full registry over every start.
    JackRegistry registry_;
    // A client of our own that counts the server's cycles.
    jack_client_t *watcher_ = nullptr;
    std::atomic<quint64> cycles_{0};
    // Kills a server whose cycles stopped for good (see watchCycles).
    std::thread cycleWatch_;
    std::mutex cycleWatchMutex_;
    std::condition_variable cycleWatchWake_;
    bool cycleWatchEnds_ = false;
    std::atomic<bool> killedAsHung_{false};
    std::atomic<int> killsByCycleWatch_{0};
    // The server ended, or shut our watcher out (as it does every client of
    // a process it gave up on): the clients this process holds on it are
    // dead, so it is no longer ours to use, though its process may live on.
    std::atomic<bool> droppedUs_{false};
};
