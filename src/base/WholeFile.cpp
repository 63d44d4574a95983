#include "base/WholeFile.h"

#include "base/Dialogs.h"
#include "base/Log.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace WholeFile
{

QString sizeText(qint64 bytes)
{
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

QString notRead()
{
    return QStringLiteral("The file could not be read.");
}

namespace
{
QString tooLargeText(qint64 size, qint64 largest)
{
    return QStringLiteral("The file could not be read: it is ") + sizeText(size) +
           (largest == Largest
                ? QStringLiteral(", and no file the editor reads is larger than ")
                : QStringLiteral(", and no file of its kind the editor reads is larger than ")) +
           sizeText(largest) + QStringLiteral(".");
}

Read refusedBySize(const QString &path, qint64 size, qint64 largest)
{
    qCWarning(lcFiles) << "refused" << path << "of" << size << "bytes, more than" << largest;
    return {std::nullopt, tooLargeText(size, largest), size};
}

Read unreadable(const QString &path, const QFile &file)
{
    qCWarning(lcFiles) << "cannot read" << path << file.errorString();
    return {std::nullopt, notRead(), -1};
}
} // namespace

QString tooLarge(const QString &path, qint64 largest)
{
    const qint64 size = QFileInfo(path).size();
    if (size <= largest)
        return QString();
    qCWarning(lcFiles) << "refused" << path << "of" << size << "bytes";
    return tooLargeText(size, largest);
}

// Reader of outside input: a file the user opens.
Read read(const QString &path, qint64 largest)
{
    // By its size first: nothing of a file too large is taken into memory.
    if (const qint64 size = QFileInfo(path).size(); size > largest)
        return refusedBySize(path, size, largest);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return unreadable(path, file);
    // What its size promises is read into one array; then whatever more
    // comes (a file that grew since its size was looked at, a device whose
    // size says nothing) a piece at a time, up to one byte past the bound. A
    // failed read must not pass for the end of the file, as readAll lets it.
    const qint64 expected = qBound<qint64>(0, file.size(), largest);
    QByteArray bytes(qsizetype(expected), Qt::Uninitialized);
    qint64 have = 0;
    while (have < expected) {
        const qint64 got = file.read(bytes.data() + have, expected - have);
        if (got < 0)
            return unreadable(path, file);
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
                return unreadable(path, file);
            if (got == 0)
                break;
            bytes.append(piece, qsizetype(got));
            if (bytes.size() > largest)
                return refusedBySize(path, bytes.size(), largest);
        }
    }
    if (file.error() != QFileDevice::NoError)
        return unreadable(path, file);
    return {std::move(bytes), QString(), -1};
}

std::optional<QByteArray> readOrTell(const QString &path)
{
    Read whole = read(path);
    if (!whole.bytes)
        Dialogs::message(whole.problem);
    return std::move(whole.bytes);
}

} // namespace WholeFile
