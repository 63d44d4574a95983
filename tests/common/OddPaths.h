#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

// Paths that are not a plain file, put where the editor looks for one: a
// named pipe (an open for reading waits for a writer), a link to a device
// that never ends, a sparse file of gigabytes, a link to nothing.

// Whatever stands at path is taken away first; true when made.
inline bool clearPath(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    if (!info.exists() && !info.isSymLink())
        return true;
    return QFile::remove(path);
}

inline bool makeNamedPipe(const QString &path)
{
    return clearPath(path) && ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

inline bool makeLink(const QString &target, const QString &path)
{
    return clearPath(path) && QFile::link(target, path);
}

// A file of size bytes that takes no room on the disk.
inline bool makeSparseFile(const QString &path, qint64 size)
{
    QFile file(path);
    return clearPath(path) && file.open(QIODevice::WriteOnly) && file.resize(size);
}

// What stands at path, as a test compares it before and after a run: its
// kind, where a link leads, how large a file is.
inline QString whatStandsAt(const QString &path)
{
    struct stat status {
    };
    const QByteArray name = QFile::encodeName(path);
    if (::lstat(name.constData(), &status) != 0)
        return QStringLiteral("nothing");
    if (S_ISLNK(status.st_mode)) {
        char target[4096] = {};
        const ssize_t length = ::readlink(name.constData(), target, sizeof target - 1);
        return QStringLiteral("a link to ") +
               QFile::decodeName(QByteArray(target, int(qMax<ssize_t>(length, 0))));
    }
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("a named pipe");
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("a folder");
    if (S_ISREG(status.st_mode))
        return QStringLiteral("a file of %1 bytes").arg(qint64(status.st_size));
    return QStringLiteral("something else");
}
