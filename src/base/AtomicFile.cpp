#include "base/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "base/Log.h"
#include "base/WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace AtomicFile
{

namespace
{
// Every temporary file of this writer carries this mark between the target's
// name and six random letters: a name no user gives a copy of a store, so a
// start can take away what a cut save left and nothing else.
constexpr char TemporaryMark[] = ".vaz8-save-";

QString temporaryName(const QString &target)
{
    QString name = target + QLatin1String(TemporaryMark);
    QRandomGenerator *random = QRandomGenerator::global();
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(char('a' + random->bounded(26)));
    return name;
}

// The new name is an entry of the folder: until the folder is on the disk
// too, a power cut may bring back the old file, or no file where there was
// none. The file itself is whole by then, so a folder that cannot be
// synced (a file system that does not sync folders) does not undo the save.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        qCWarning(lcApp) << "the folder" << folder
                         << "could not be opened to sync it:" << std::strerror(errno);
        return;
    }
    if (::fsync(fd) != 0)
        qCWarning(lcApp) << "the folder" << folder
                         << "could not be synced after a save:" << std::strerror(errno);
    ::close(fd);
}
} // namespace

bool writeWith(const QString &path, const std::function<bool(const Sink &)> &produce, QString *why)
{
    const auto failed = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (path.isEmpty())
        return failed(QString());
    // Only a file is ever replaced: the rename would put a plain file in the
    // place of a named pipe or a device (through a link, too: the device it
    // names). A link to nothing is written through, as a missing file is.
    const WholeFile::Look look = WholeFile::look(path);
    if (look.kind == WholeFile::Kind::Folder && !look.link)
        return failed(QStringLiteral("Filename refers to a directory."));
    if (const QString why = WholeFile::notAFile(path, look);
        !why.isEmpty() && look.kind != WholeFile::Kind::LinkToNothing) {
        qCWarning(lcApp) << "not written:" << path << why;
        return failed(why.at(0).toUpper() + why.mid(1) + QLatin1Char('.'));
    }
    // A link is followed: the file it names is replaced, the links stay.
    // A chain that never ends in a place to write (a loop) replaces none of
    // its links either.
    const QString target = WholeFile::endOfLinks(path);
    if (target.isEmpty()) {
        qCWarning(lcApp) << "not written:" << path << "its links go round in a loop";
        return failed(QStringLiteral("Its links go round in a loop, never to a file."));
    }
    const QFileInfo existing(target);
    if (existing.isDir())
        return failed(QStringLiteral("Filename refers to a directory."));
    // A file the user made read-only is kept as it is.
    if (existing.exists() && !existing.isWritable())
        return failed(QStringLiteral("Existing file %1 is not writable").arg(target));
    QDir().mkpath(existing.absolutePath());
    QFile file;
    // Until it has the permissions of the file it replaces, nobody else may
    // read what is written.
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    for (int attempt = 0; !file.isOpen(); ++attempt) {
        file.setFileName(temporaryName(target));
        const bool opened = existing.exists()
                                ? file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly)
                                : file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        if (!opened && (attempt == 8 || !file.exists()))
            return failed(file.errorString());
    }
    const auto giveUp = [&file, &failed](const QString &reason) {
        file.close();
        file.remove();
        return failed(reason);
    };
    if (existing.exists())
        file.setPermissions(existing.permissions());
    const Sink sink = [&file](QByteArrayView bytes) {
        return file.write(bytes.data(), bytes.size()) == bytes.size();
    };
    // The file holds up to 16 KB in its buffer, so a small file reaches the
    // disk only when it is flushed; a flush that fails (a full disk) must not
    // put the cut file in place.
    if (!produce(sink) || !file.flush() || file.error() != QFileDevice::NoError)
        return giveUp(file.error() != QFileDevice::NoError ? file.errorString() : QString());
    // On the disk before it takes the target's name: a power cut leaves the
    // old file or the new one.
    if (::fsync(file.handle()) != 0)
        return giveUp(QString::fromLocal8Bit(std::strerror(errno)));
    file.close();
    if (file.error() != QFileDevice::NoError)
        return giveUp(file.errorString());
    // The rename replaces the target in one step.
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(target).constData()) !=
        0)
        return giveUp(QString::fromLocal8Bit(std::strerror(errno)));
    syncFolder(existing.absolutePath());
    return true;
}

bool write(const QString &path, const QByteArray &data, QString *why)
{
    return writeWith(
        path, [&data](const Sink &sink) { return sink(data); }, why);
}

bool writeIfChanged(const QString &path, const QByteArray &data)
{
    // A file larger than data is refused by its size before it is read.
    if (WholeFile::look(path).kind == WholeFile::Kind::File) {
        if (const WholeFile::Read now = WholeFile::read(path, data.size()); now.bytes && *now.bytes == data)
            return true;
    }
    return write(path, data);
}

bool writeLines(const QString &path, const QStringList &lines)
{
    QByteArray text;
    for (const QString &line : lines) {
        text += line.toUtf8();
        text += '\n';
    }
    return write(path, text);
}

int removeCutSaves(const QStringList &targets)
{
    int removed = 0;
    for (const QString &target : targets) {
        const QFileInfo info(target);
        if (target.isEmpty() || info.fileName().isEmpty())
            continue;
        // Only what this writer names its temporary files: a copy the user
        // made beside a store, whatever its name, stays.
        const QRegularExpression temporary(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(info.fileName() + QLatin1String(TemporaryMark)) +
            QStringLiteral("[a-z]{6}")));
        const QDir folder = info.absoluteDir();
        const QStringList candidates =
            folder.entryList({info.fileName() + QLatin1String(TemporaryMark) + QStringLiteral("??????")},
                             QDir::Files | QDir::Hidden);
        for (const QString &name : candidates)
            if (temporary.match(name).hasMatch() && QFile::remove(folder.filePath(name)))
                ++removed;
    }
    return removed;
}

} // namespace AtomicFile
