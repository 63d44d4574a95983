#pragma once

#include <QList>
#include <QString>

#include <functional>

#include <sys/types.h>

// JACK's registry of servers: one file for the whole machine, shared by every
// user and every program that runs a JACK 2 server, with room for eight.
// JACK itself frees the entry of a server that died without cleaning up only
// when a server of the same name starts again, so servers that other
// programs left can fill it for good.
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
    // How long a start waits for a registry full of running servers to free
    // an entry before it fails, naming them.
    static constexpr int RoomWaitMs = 10 * 60 * 1000;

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

    // Until a new server has room, or timeoutMs passed: false with `why`
    // naming the servers in the way.
    bool makeRoom(QString &why, int timeoutMs = RoomWaitMs);

    void setClock(Clock clock) { clock_ = std::move(clock); }

    // Whether pid is a process that may run the server of an entry.
    static bool serverRuns(pid_t pid);

  private:
    QString path_;
    [[maybe_unused]] key_t lockKey_;
    Clock clock_;
};
