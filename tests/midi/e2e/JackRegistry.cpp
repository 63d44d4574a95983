#include "JackRegistry.h"

#include <QStringList>
#include <QThread>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace
{

// JACK 2's header of the registry: magic, protocol, type, size, header
// length, entry length, then the eight entries of a server: a process id and
// "jack-UID:NAME:" in 260 bytes.
constexpr int RegistryHeaderSize = 24;
constexpr int RegistryServerSize = 264;
constexpr int RegistryServersEnd = RegistryHeaderSize + JackRegistry::Entries * RegistryServerSize;

} // namespace

QString JackRegistry::Server::described() const
{
    return QStringLiteral("%1 (process %2, %3)")
        .arg(name)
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
    if (full)
        *full = false;
    const int fd = ::open(path_.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    char bytes[RegistryServersEnd];
    const ssize_t got = ::pread(fd, bytes, sizeof bytes, 0);
    ::close(fd);
    if (got != ssize_t(sizeof bytes) || std::memcmp(bytes, "KCAJ", 4) != 0)
        return {};
    quint32 headerLength = 0;
    std::memcpy(&headerLength, bytes + 16, sizeof headerLength);
    if (headerLength != quint32(RegistryServersEnd))
        return {};
    const QByteArray mine = QByteArrayLiteral("jack-") + QByteArray::number(::getuid()) + ':';
    QList<Server> servers;
    int taken = 0;
    for (int i = 0; i < Entries; ++i) {
        const char *entry = bytes + RegistryHeaderSize + i * RegistryServerSize;
        qint32 pid = 0;
        std::memcpy(&pid, entry, sizeof pid);
        if (pid == 0)
            continue;
        ++taken;
        const QByteArray name(entry + sizeof pid,
                              int(qstrnlen(entry + sizeof pid, RegistryServerSize - sizeof pid)));
        if (!name.startsWith(mine))
            continue;
        Server server;
        server.entry = i;
        server.registeredAs = QString::fromUtf8(name);
        server.user = int(::getuid());
        server.name = QString::fromUtf8(name.mid(mine.size()).chopped(name.endsWith(':') ? 1 : 0));
        server.pid = pid_t(pid);
        server.running = serverRuns(server.pid);
        servers << server;
    }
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
    return QStringLiteral("JACK's registry of servers (%1) is full; this user's "
                          "entries: %2. The entry of a server that was killed is freed only when a "
                          "server of its name starts again; with no JACK server running, removing "
                          "/dev/shm/jack* frees them all.")
        .arg(path_, entries.isEmpty() ? QStringLiteral("none") : entries.join(QStringLiteral(", ")));
}

bool JackRegistry::makeRoom(QString &why, int timeoutMs)
{
    // Whether a full registry may free an entry by itself: a server in it
    // still runs (this user's, or another user's, whose processes are not
    // looked at).
    const auto mayFree = [this] {
        bool full = false;
        const QList<Server> mine = servers(&full);
        if (!full || mine.size() < Entries)
            return true;
        for (const Server &s : mine)
            if (s.running)
                return true;
        return false;
    };
    const qint64 start = clock_.nowMs();
    bool told = false;
    while (full()) {
        if (!mayFree() || clock_.nowMs() - start > timeoutMs) {
            why = report();
            return false;
        }
        if (!told) {
            std::fprintf(stderr,
                         "JACK's registry of servers is full of running servers: a start waits for room\n");
            told = true;
        }
        clock_.pause(200);
    }
    return true;
}

bool JackRegistry::serverRuns(pid_t pid)
{
    return ::kill(pid, 0) == 0 || errno == EPERM;
}
