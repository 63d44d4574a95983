#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class JackServerWatch;
class MidiPortLayer;

typedef struct _jack_client jack_client_t;

// A private JACK server for one test suite: the dummy driver (no sound
// card, no real-time rights needed) under a name of its own, so that it never
// meets another server. The test process is pointed at it through
// JACK_DEFAULT_SERVER. Stopped with SIGTERM and waited for when the object
// goes, and killed by the kernel when the test process dies first.
//
// JACK keeps its registry of servers, its sockets and its semaphores in
// /dev/shm. CTest runs every end-to-end suite in a /dev/shm of its own
// (run-in-own-shm.sh: a user and mount namespace with a fresh tmpfs), so the
// suite's servers meet no other program's and leave nothing on the machine.
// Where the machine refuses namespaces, the suite shares the machine's
// /dev/shm and JACK's registry of servers, which has room for eight of them;
// inOwnShm() tells which.
//
// Either way a server takes one of a few slots of this user, waiting while
// all are taken, and is named for it: JACK frees the registry entry of a
// server killed outright only when a server of the same name starts again,
// so names taken again and again never leave the registry full. The slots'
// locks are in a folder of this user's alone (lockFolder()), so no other
// user's lock is ever in the way.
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
    // at once is started again a few times. On failure error() says why: a
    // slot lock that cannot be had fails at once, naming it.
    bool start();
    void stop();
    // The next start() runs the server in JACK's default asynchronous mode
    // (see above), for a test of what the editor does on such a server.
    void runAsynchronously() { synchronous_ = false; }
    // The next start() runs the server verbose: its clients then tell the
    // library's info line of every news they take, as they take it.
    void runVerbose() { verbose_ = true; }
    bool running() const
    {
        return !killedAsHung_ && !droppedUs_ && process_.state() == QProcess::Running && watcher_ != nullptr;
    }
    // Whether the server still runs cycles: true as soon as one passes,
    // false when none does within quietMs. A server waiting for a slow
    // client pauses for up to its client time-out (20 s), so a client it
    // refused says only that it may have hung; this tells.
    bool cycling(int quietMs = 25000);
    // Makes the server hang as a dead-locked one does: its process stopped
    // (SIGSTOP), and waited for until every thread of it shows stopped, as
    // a stop reaches them one after another. True once they all do; false
    // (the server going on again) when they do not within timeoutMs.
    bool hang(int timeoutMs = 60000);
    // A server hung by hang() goes on (SIGCONT).
    void goOn();
    // Whether every thread of the process shows stopped.
    static bool allThreadsStopped(qint64 pid);
    // Kills a server taken to hang, as the cycle watch does after a longer
    // wait, so that it is started anew at once (see killedAsHung()).
    void killAsHung();
    // The server hung and was killed (see watchCycles in JackServer.cpp):
    // the clients still open on it must not be closed, as closing a port of
    // a server that is gone crashes inside the JACK library.
    bool killedAsHung() const { return killedAsHung_; }
    // The JACK library closed and freed every client of this process as it
    // opened one, before the watcher's thread heard the server end: the
    // watcher went with them, and is neither waited on nor closed.
    void lostClientsToTheLibrary() { droppedUs_ = true; }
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
    // A plain client of the test's own on the running server, under
    // clientName(base); null when no server takes it.
    static jack_client_t *openClient(const QString &base);

    // How long a call of the editor's layer to a suite's server may take
    // before it counts as hanging (BoundedCalls): past the server's client
    // time-out, since a synchronous server waits that long for a late
    // client, and on a loaded machine a close took more than the editor's
    // 5 s. The tests of a server that hangs set their own bound.
    static constexpr int SlowServerMs = 25000;
    // A watch (and a layer on a watch of its own) whose calls wait that
    // long: what every test's own layer on a suite's server is made with.
    static std::shared_ptr<JackServerWatch> slowWatch();
    static std::unique_ptr<MidiPortLayer> slowLayer(const QString &clientName);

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

    // Whether this process runs in the /dev/shm that run-in-own-shm.sh
    // mounted for it (told by VAZ8_OWN_SHM, the device of that tmpfs), not
    // the machine's.
    static bool inOwnShm();
    // The folder of this user's slot locks: in a /dev/shm of the suite's
    // own, beside JACK's files; otherwise in the user's runtime folder, or
    // a folder of the user's alone under the temporary folder.
    static QString lockFolder();
    // What JACK's registry of servers in /dev/shm holds (empty when there
    // is none), and how it names a server of this user's.
    static QByteArray jackRegistry();
    static QByteArray registryEntry(const QString &server);

    QString name() const { return name_; }
    qint64 processId() const { return process_.processId(); }
    QString error() const { return error_; }

  private:
    static QString lockFolder(bool ownShm);
    bool takeSlot(int timeoutMs);
    void freeDeadSlots(const QString &folder, int slotCount);
    void releaseSlot();
    bool startOnce(const QString &jackd);
    bool openWatcher(QString &refusal);
    void closeWatcher();
    void keepLog();
    void watchCycles(qint64 pid);
    void stopWatchingCycles();

    QString name_;
    QString error_;
    QProcess process_;
    // A new file in memory for the server's output, and what of it has
    // come since it was last read.
    bool openOutput();
    QByteArray newOutput();
    // What the server printed and lastWords() read before the stop.
    QByteArray output_;
    int outputFd_ = -1;
    qint64 outputRead_ = 0;
    QByteArray previousServer_;
    bool hadPreviousServer_ = false;
    int slotLock_ = -1;
    // Decided as the object is made: a test may try the shared way by
    // hiding VAZ8_OWN_SHM before it makes a server.
    const bool ownShm_;
    bool synchronous_ = true;
    bool verbose_ = false;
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
