/*
 * Reads JACK's shared registry of servers and wipes the entries whose process is gone, so that a
 * new server finds room. servers() looks without a lock, which is enough for full() and report();
 * freeGone() takes JACK's own semaphore, reads again and wipes by that second reading. makeRoom()
 * repeats freeGone() until an entry is free or its waiting time is used up. Where a process cannot
 * be looked into, serverRuns() takes it as running, so its entry stays.
 */
#include "JackRegistry.h"

#include <QStringList>
#include <QThread>

#include <algorithm>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/sem.h>
#include <unistd.h>

namespace
{

// JACK 2's header of the registry: magic, protocol, type, size, header
// length, entry length, then the eight entries of a server: a process id and
// "jack-UID:NAME:" in 260 bytes. The segment entries that follow are JACK's
// own business.
constexpr int RegistryHeaderSize = 24;
constexpr int RegistryServerSize = 264;
// With eight entries, 24 + 8 * 264 = 2136 bytes.
constexpr int RegistryServersEnd = RegistryHeaderSize + JackRegistry::Entries * RegistryServerSize;

// The entries of the registry open at fd; false when it is not a registry
// of the layout known here.
bool readRegistryServers(int fd, QList<JackRegistry::Server> &servers, int &taken)
{
    char bytes[RegistryServersEnd];
    if (::pread(fd, bytes, sizeof bytes, 0) != ssize_t(sizeof bytes) || std::memcmp(bytes, "KCAJ", 4) != 0)
        return false;
    quint32 headerLength = 0;
    std::memcpy(&headerLength, bytes + 16, sizeof headerLength);
    // The file states its own header length; a value other than this one means another layout,
    // where reading or wiping at these offsets would hit the wrong bytes.
    if (headerLength != quint32(RegistryServersEnd))
        return false;
    taken = 0;
    for (int i = 0; i < JackRegistry::Entries; ++i) {
        const char *entry = bytes + RegistryHeaderSize + i * RegistryServerSize;
        qint32 pid = 0;
        std::memcpy(&pid, entry, sizeof pid);
        if (pid == 0)
            continue;
        ++taken;
        const QByteArray text(entry + sizeof pid,
                              int(qstrnlen(entry + sizeof pid, RegistryServerSize - sizeof pid)));
        JackRegistry::Server server;
        server.entry = i;
        server.registeredAs = QString::fromUtf8(text);
        server.name = server.registeredAs;
        // "jack-1000:default:" has its first colon at 9, which gives user 1000 and name "default".
        // Text of another shape, such as "jack-1000:" with nothing after the colon, stays whole as
        // the name and sets no user.
        if (text.startsWith("jack-") && text.endsWith(':')) {
            const qsizetype colon = text.indexOf(':');
            bool isUser = false;
            const int user = text.mid(5, colon - 5).toInt(&isUser);
            if (isUser && colon < text.size() - 1) {
                server.user = user;
                server.name = QString::fromUtf8(text.mid(colon + 1).chopped(1));
            }
        }
        server.pid = pid_t(pid);
        server.running = JackRegistry::serverRuns(server.pid);
        servers << server;
    }
    return true;
}

// JACK's lock of the registry, made as JACK makes it when no JACK process
// made it yet; -1 when it cannot be had.
int registryLockId(key_t key)
{
    if (const int id = ::semget(key, 0, 0); id >= 0 || errno != ENOENT)
        return id;
    // Two processes may both find no semaphore; IPC_EXCL lets one make it, and the other gets
    // EEXIST and looks up the one just made.
    const int id = ::semget(key, 1, IPC_CREAT | IPC_EXCL | 0666);
    if (id < 0)
        return errno == EEXIST ? ::semget(key, 0, 0) : -1;
    // A new semaphore starts at 0, which reads as taken, so its maker raises it to 1. There is no
    // SEM_UNDO here: the maker's exit would take that 1 back and leave the lock shut.
    sembuf open{0, 1, 0};
    return ::semop(id, &open, 1) == 0 ? id : -1;
}

// As JACK takes it: SEM_UNDO gives it back when the holder dies.
bool takeRegistryLock(int id, int waitMs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        // Worked out afresh each round, so that signals do not stretch the wait. 1500 ms left
        // becomes 1 s and 500000000 ns; 0 makes one try without waiting.
        const auto left =
            std::chrono::duration_cast<std::chrono::nanoseconds>(until - std::chrono::steady_clock::now());
        const qint64 ns = qMax<qint64>(left.count(), 0);
        timespec wait{time_t(ns / 1000000000), long(ns % 1000000000)};
        sembuf take{0, -1, SEM_UNDO};
        if (::semtimedop(id, &take, 1, &wait) == 0)
            return true;
        if (errno != EINTR || ns == 0)
            return false;
    }
}

void giveRegistryLock(int id)
{
    // SEM_UNDO on the give cancels what the take recorded; without it the exit of this process
    // would raise the semaphore a second time and let two holders in.
    sembuf give{0, 1, SEM_UNDO};
    ::semop(id, &give, 1);
}

} // namespace

QString JackRegistry::Server::described() const
{
    return QStringLiteral("%1 (%2process %3, %4)")
        .arg(name, user >= 0 ? QStringLiteral("user %1, ").arg(user) : QString())
        .arg(pid)
        .arg(running ? QStringLiteral("running") : QStringLiteral("gone"));
}

JackRegistry::JackRegistry(const QString &path, key_t lockKey)
    : path_(path),
      lockKey_(lockKey), clock_{[] {
                                    return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                      std::chrono::steady_clock::now().time_since_epoch())
                                                      .count());
                                },
                                [](int ms) { QThread::msleep(ulong(ms)); }}
{
}

QList<JackRegistry::Server> JackRegistry::servers(bool *full) const
{
    // A registry that cannot be opened, or has an unknown layout, counts as not full.
    if (full)
        *full = false;
    const int fd = ::open(path_.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QList<Server> servers;
    int taken = 0;
    const bool known = readRegistryServers(fd, servers, taken);
    ::close(fd);
    if (!known)
        return {};
    if (full)
        *full = taken == Entries;
    return servers;
}

bool JackRegistry::full() const
{
    bool full = false;
    servers(&full);
    return full;
}

QString JackRegistry::report() const
{
    bool full = false;
    const QList<Server> taken = servers(&full);
    if (!full)
        return {};
    QStringList entries;
    for (const Server &s : taken)
        entries << s.described();
    return QStringLiteral("JACK's registry of servers (%1) is full: %2. The harness frees only the entries "
                          "of servers whose process is gone; a running server keeps its entry until it "
                          "ends.")
        .arg(path_, entries.join(QStringLiteral(", ")));
}

QList<JackRegistry::Server> JackRegistry::freeGone(int lockWaitMs, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return QList<Server>();
    };
    // Nothing to free, or nothing known here to free.
    const QList<Server> seen = servers();
    // The first look takes no lock, so a registry without gone servers is neither locked nor
    // opened for writing. error is then left as it was.
    if (std::none_of(seen.cbegin(), seen.cend(), [](const Server &s) { return !s.running; }))
        return {};
    const int fd = ::open(path_.toLocal8Bit().constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return fail(QStringLiteral("%1 cannot be written: %2")
                        .arg(path_, QString::fromLocal8Bit(std::strerror(errno))));
    const int lock = registryLockId(lockKey_);
    if (lock < 0 || !takeRegistryLock(lock, lockWaitMs)) {
        // Saved before close(), which may change errno.
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return fail(
            QStringLiteral("JACK's lock of its registry (semaphore key 0x%1) was not had within %2 ms (%3)")
                .arg(unsigned(lockKey_), 0, 16)
                .arg(lockWaitMs)
                .arg(why));
    }
    // Read again under the lock: only what no JACK process is changing.
    QList<Server> now;
    QList<Server> freed;
    int taken = 0;
    QString why;
    if (readRegistryServers(fd, now, taken)) {
        const QByteArray empty(RegistryServerSize, '\0');
        for (const Server &s : now) {
            if (s.running)
                continue;
            // Zeroes set the process id to 0, which marks an entry as free. Entry 2 starts at byte
            // 24 + 2 * 264 = 552.
            if (::pwrite(fd, empty.constData(), empty.size(),
                         RegistryHeaderSize + s.entry * RegistryServerSize) != empty.size()) {
                // The entries wiped before this one stay freed and are still returned, next to the
                // error.
                why = QStringLiteral("%1 could not be written: %2")
                          .arg(path_, QString::fromLocal8Bit(std::strerror(errno)));
                break;
            }
            freed << s;
        }
    }
    giveRegistryLock(lock);
    ::close(fd);
    if (error)
        *error = why;
    return freed;
}

bool JackRegistry::makeRoom(QString &why)
{
    const qint64 start = clock_.nowMs();
    // The waiting time outlives a call: one that waited in vain leaves 0, so the next makes a
    // single try without waiting, until a call finds room and restores RoomWaitMs.
    const qint64 waitMs = roomWaitLeftMs_;
    bool told = false;
    for (;;) {
        const qint64 left = waitMs - (clock_.nowMs() - start);
        QString notFreed;
        const QList<Server> freed = freeGone(int(qBound<qint64>(0, left, qint64(LockWaitMs))), &notFreed);
        if (!freed.isEmpty()) {
            QStringList names;
            for (const Server &s : freed)
                names << s.described();
            std::fprintf(stderr, "JACK's registry held the entries of servers that are gone, now freed: %s\n",
                         names.join(QStringLiteral(", ")).toUtf8().constData());
        }
        if (!full()) {
            roomWaitLeftMs_ = RoomWaitMs;
            return true;
        }
        if (left <= 0) {
            roomWaitLeftMs_ = 0;
            why = report();
            if (!notFreed.isEmpty())
                why += QStringLiteral(" ") + notFreed;
            return false;
        }
        if (!told) {
            std::fprintf(stderr, "%s\nA start waits up to %d s for one of them to end.\n",
                         report().toUtf8().constData(), int(left / 1000));
            told = true;
        }
        // With 150 ms left it pauses 150, not 200, and the loop then makes one last try before it
        // gives up.
        clock_.pause(int(qMin<qint64>(200, left)));
    }
}

bool JackRegistry::serverRuns(pid_t pid)
{
    if (pid <= 0)
        return false;
    // Signal 0 sends nothing and only asks whether the process exists; EPERM means it does, under
    // another user.
    if (::kill(pid, 0) != 0 && errno != EPERM)
        return false;
    // An id can pass to an unrelated process once the server is gone, so a live process whose maps
    // can be read counts as a server only with JACK's server library among them.
    const QByteArray maps = "/proc/" + QByteArray::number(pid) + "/maps";
    const int fd = ::open(maps.constData(), O_RDONLY | O_CLOEXEC);
    // Maps that cannot be opened prove nothing, so the entry is kept.
    if (fd < 0)
        return true;
    QByteArray all;
    char chunk[65536];
    ssize_t got = 0;
    while ((got = ::read(fd, chunk, sizeof chunk)) > 0)
        all.append(chunk, got);
    ::close(fd);
    // A read refused is a process not to be looked into; one that ended
    // meanwhile, or a zombie, has no maps left.
    return got < 0 || all.contains("libjackserver");
}
