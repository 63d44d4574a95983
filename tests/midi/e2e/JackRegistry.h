#pragma once

#include <QList>
#include <QString>

#include <functional>

#include <sys/types.h>

// JACK's registry of servers: one file for the whole machine, shared by every
// user and every program that runs a JACK 2 server, with room for eight.
// JACK itself frees the entry of a server that died without cleaning up only
// when a server of the same name starts again, so servers that other
// programs left can fill it for good. The harness frees them, as JACK would:
// under JACK's own lock, the entry alone; the shared memory such a server
// allocated JACK frees at the next server start, whatever its name.
//
// The path and the key of the lock are parameters so that a test can plant
// a registry of its own, of the real layout, beside a semaphore of its own.
class JackRegistry
{
  public:
    // The key of the SysV semaphore every JACK process holds while it reads
    // or changes the registry (JACK_SEMAPHORE_KEY in JACK 2).
    static constexpr key_t JackLockKey = 0x282929;
    static constexpr int Entries = 8;
    // How long the starts of one server wait in all for a registry full of
    // running servers to free an entry before they fail, naming them: long
    // enough for a server that is stopping, far short of the suites' own
    // time-outs. A suite makes a failed start again, and every test starts
    // anew a server that did not start: once this wait is spent, they fail
    // at once while the registry stays full, and the suite within it.
    static constexpr int RoomWaitMs = 90 * 1000;
    // JACK holds its lock for a moment; one held longer belongs to a process
    // stopped inside it, and JACK's own calls wait on it too.
    static constexpr int LockWaitMs = 10 * 1000;

    // One taken entry.
    struct Server {
        int entry = 0;
        // "jack-UID:NAME:", as JACK registers a server.
        QString registeredAs;
        // The name and the user, where registeredAs has that form.
        QString name;
        int user = -1;
        pid_t pid = 0;
        bool running = false;

        QString described() const;
    };

    // What makeRoom() waits with: a test drives it with a clock of its own.
    struct Clock {
        std::function<qint64()> nowMs;
        std::function<void(int ms)> pause;
    };

    explicit JackRegistry(const QString &path = QStringLiteral("/dev/shm/jack-shm-registry"),
                          key_t lockKey = JackLockKey);

    // Every taken entry. Empty when there is no registry or its layout is not
    // the one known here; `full` says whether every entry is taken.
    QList<Server> servers(bool *full = nullptr) const;
    bool full() const;
    // Why the registry leaves no room for a server, naming every entry;
    // empty when it has room.
    QString report() const;

    // Frees, under JACK's lock, the entry of every server whose process is
    // gone (see serverRuns), of any name and user, and nothing else. The
    // entries freed; `error` says why none could be (the lock not had within
    // lockWaitMs, a registry this user may not write).
    QList<Server> freeGone(int lockWaitMs, QString *error = nullptr);

    // Until a new server has room: the entries of gone servers freed, then
    // a wait for a running one to end, for what is left of RoomWaitMs since
    // the last call that found room. False with `why` naming every server
    // in the way.
    bool makeRoom(QString &why);

    void setClock(Clock clock) { clock_ = std::move(clock); }

    // Whether pid is a process that may run the server of an entry. A
    // process id passes to another program once its server ended: a process
    // that exists runs a JACK server only with JACK's server library loaded,
    // as jackd, jackdbus and every program that runs one of its own have. A
    // process this user may not look into is taken to run one.
    static bool serverRuns(pid_t pid);

  private:
    QString path_;
    key_t lockKey_;
    Clock clock_;
    qint64 roomWaitLeftMs_ = RoomWaitMs;
};
