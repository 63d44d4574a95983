#include "base/WholeFile.h"

#include "base/Dialogs.h"
#include "base/Log.h"

#include <QFileInfo>
#include <QLocale>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace WholeFile
{

QString sizeText(qint64 bytes)
{
    // In the units a file manager and ls -lh show, in which the bounds are
    // round: an 8 GiB file is "8 GiB", not "8.6 GB".
    QString text = QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeIecFormat);
    return text.replace(QStringLiteral(".0 "), QStringLiteral(" "));
}

QString sizeText(qint64 bytes, qint64 beside)
{
    if (bytes != beside && sizeText(bytes) == sizeText(beside))
        return QString::number(bytes) + QStringLiteral(" bytes");
    return sizeText(bytes);
}

QString notRead()
{
    return QStringLiteral("The file could not be read.");
}

namespace
{
Kind kindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return Kind::File;
    if (S_ISDIR(mode))
        return Kind::Folder;
    if (S_ISFIFO(mode))
        return Kind::NamedPipe;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Kind::Device;
    if (S_ISSOCK(mode))
        return Kind::Socket;
    return Kind::OtherKind;
}

QString tooLargeText(qint64 size, qint64 said, qint64 largest)
{
    const QString noneLarger =
        (largest == Largest ? QStringLiteral(", and no file the editor reads is larger than ")
                            : QStringLiteral(", and no file of its kind the editor reads is larger than ")) +
        (said >= 0 ? sizeText(largest) : sizeText(largest, size)) + QStringLiteral(".");
    if (said >= 0)
        return QStringLiteral("The file could not be read: its size says ") + sizeText(said) +
               QStringLiteral(", yet more than ") + sizeText(largest) + QStringLiteral(" came from it") +
               noneLarger;
    return QStringLiteral("The file could not be read: it is ") + sizeText(size, largest) + noneLarger;
}

Read refusedBySize(const QString &path, qint64 size, qint64 said, qint64 largest)
{
    qCWarning(lcFiles) << "refused" << path << "of" << size << "bytes, more than" << largest;
    Read refused;
    refused.problem = tooLargeText(size, said, largest);
    refused.tooLargeSize = size;
    refused.saidSize = said;
    refused.look.kind = Kind::File;
    return refused;
}

Read unreadable(const QString &path, const QString &why, const Look &look = {Kind::File, false, 0})
{
    qCWarning(lcFiles) << "cannot read" << path << why;
    Read refused;
    refused.problem = notRead();
    refused.look = look;
    return refused;
}
} // namespace

Look look(const QString &path)
{
    Look seen;
    if (path.isEmpty())
        return seen;
    const QByteArray name = QFile::encodeName(path);
    struct stat status {
    };
    if (::lstat(name.constData(), &status) != 0) {
        seen.kind = errno == ENOENT || errno == ENOTDIR ? Kind::None : Kind::NotLookedAt;
        return seen;
    }
    if (S_ISLNK(status.st_mode)) {
        seen.link = true;
        if (::stat(name.constData(), &status) != 0) {
            // A link whose chain ends nowhere, or goes round in a circle.
            seen.kind = errno == ENOENT || errno == ENOTDIR ? Kind::LinkToNothing
                        : errno == ELOOP                    ? Kind::LinkLoop
                                                            : Kind::NotLookedAt;
            return seen;
        }
    }
    seen.kind = kindOfMode(status.st_mode);
    if (seen.kind == Kind::File)
        seen.size = qint64(status.st_size);
    return seen;
}

QString notA(const QString &path, const Look &look, Kind wanted)
{
    const QString wantedName = wanted == Kind::Folder ? QStringLiteral("a folder") : QStringLiteral("a file");
    if (look.kind == Kind::None || look.kind == Kind::NotLookedAt || look.kind == wanted)
        return QString();
    QString what;
    switch (look.kind) {
    case Kind::None:
    case Kind::NotLookedAt:
        return QString();
    case Kind::LinkToNothing:
        return QStringLiteral("it is a link to \"") + QFile::symLinkTarget(path) +
               QStringLiteral("\", which does not exist");
    case Kind::LinkLoop:
        return QStringLiteral("it is a link to \"") + QFile::symLinkTarget(path) +
               QStringLiteral("\", and its links go round in a loop, never to ") + wantedName;
    case Kind::File:
        what = QStringLiteral("a file");
        break;
    case Kind::Folder:
        what = QStringLiteral("a folder");
        break;
    case Kind::NamedPipe:
        what = QStringLiteral("a named pipe");
        break;
    case Kind::Device:
        what = QStringLiteral("a device");
        break;
    case Kind::Socket:
        what = QStringLiteral("a socket");
        break;
    case Kind::OtherKind:
        return look.link ? QStringLiteral("it is a link to what is not ") + wantedName
                         : QStringLiteral("it is not ") + wantedName;
    }
    return look.link ? QStringLiteral("it is a link to ") + what + QStringLiteral(", not to ") + wantedName
                     : QStringLiteral("it is ") + what + QStringLiteral(", not ") + wantedName;
}

QString notAFile(const QString &path, const Look &look)
{
    return notA(path, look, Kind::File);
}

QString endOfLinks(const QString &path)
{
    // The system follows no chain longer than 40 links; one that is still
    // a link after more steps than that goes round.
    constexpr int LongestChain = 64;
    QFileInfo info(path);
    for (int step = 0; step < LongestChain; ++step) {
        if (!info.isSymLink())
            return info.filePath();
        info.setFile(info.symLinkTarget());
    }
    return QString();
}

Opened open(const QString &path)
{
    Opened opened;
    opened.look = look(path);
    if (opened.look.kind != Kind::File && opened.look.kind != Kind::NotLookedAt)
        return opened;
    // Even a path looked at as a file may have been put in the place of
    // another since: the open must not wait for a writer, and what it opened
    // is looked at again.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        qCWarning(lcFiles) << "cannot open" << path << qt_error_string(errno);
        return opened;
    }
    struct stat status {
    };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (opened.look.kind == Kind::File || opened.look.kind == Kind::NotLookedAt)
            opened.look.kind = kindOfMode(status.st_mode);
        ::close(fd);
        return opened;
    }
    opened.look.kind = Kind::File;
    opened.look.size = opened.size = qint64(status.st_size);
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return opened;
    }
    opened.file = std::move(file);
    return opened;
}

// Reader of outside input: a file the user opens.
Read read(const QString &path, qint64 largest)
{
    Opened opened = open(path);
    if (!opened.file) {
        const QString why = notAFile(path, opened.look);
        if (why.isEmpty())
            return unreadable(path, QStringLiteral("it could not be opened"), opened.look);
        qCWarning(lcFiles) << "refused" << path << ":" << why;
        Read refused;
        refused.problem = QStringLiteral("The file could not be read: ") + why + QLatin1Char('.');
        refused.look = opened.look;
        refused.notAFile = why;
        return refused;
    }
    QFile &file = *opened.file;
    // By its size first: nothing of a file too large is taken into memory.
    if (opened.size > largest)
        return refusedBySize(path, opened.size, -1, largest);
    // What its size promises is read into one array; then whatever more
    // comes (a file that grew since its size was looked at, one whose size
    // says nothing) a piece at a time, up to one byte past the bound. A
    // failed read must not pass for the end of the file, as readAll lets it.
    const qint64 expected = opened.size;
    QByteArray bytes(qsizetype(expected), Qt::Uninitialized);
    qint64 have = 0;
    while (have < expected) {
        const qint64 got = file.read(bytes.data() + have, expected - have);
        if (got < 0)
            return unreadable(path, file.errorString());
        if (got == 0)
            break;
        have += got;
    }
    bytes.truncate(qsizetype(have));
    if (have == expected) {
        char piece[4096];
        for (;;) {
            const qint64 got = file.read(piece, qMin(qint64(sizeof piece), largest + 1 - bytes.size()));
            if (got < 0)
                return unreadable(path, file.errorString());
            if (got == 0)
                break;
            bytes.append(piece, qsizetype(got));
            if (bytes.size() > largest)
                return refusedBySize(path, bytes.size(), expected, largest);
        }
    }
    if (file.error() != QFileDevice::NoError)
        return unreadable(path, file.errorString());
    Read whole;
    whole.bytes = std::move(bytes);
    whole.look = opened.look;
    return whole;
}

std::optional<QByteArray> readOrTell(const QString &path, qint64 largest)
{
    Read whole = read(path, largest);
    if (!whole.bytes)
        Dialogs::message(whole.problem);
    return std::move(whole.bytes);
}

} // namespace WholeFile
