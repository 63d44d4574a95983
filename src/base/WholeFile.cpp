#include "base/WholeFile.h"

#include "base/Dialogs.h"
#include "base/Log.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace WholeFile
{

namespace
{
QString sizeText(qint64 bytes)
{
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}
} // namespace

QString notRead()
{
    return QStringLiteral("The file could not be read.");
}

QString tooLarge(const QString &path)
{
    const qint64 size = QFileInfo(path).size();
    if (size <= Largest)
        return QString();
    qCWarning(lcFiles) << "refused" << path << "of" << size << "bytes";
    return QStringLiteral("The file could not be read: it is ") + sizeText(size) +
           QStringLiteral(", and no file the editor reads is larger than ") + sizeText(Largest) +
           QStringLiteral(".");
}

// Reader of outside input: a file the user opens.
Read read(const QString &path)
{
    if (QString large = tooLarge(path); !large.isEmpty())
        return {std::nullopt, std::move(large)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        qCWarning(lcFiles) << "cannot read" << path << file.errorString();
        return {std::nullopt, notRead()};
    }
    QByteArray bytes = file.readAll();
    // readAll hands back what came before a failed read as if it were all.
    if (file.error() != QFileDevice::NoError) {
        qCWarning(lcFiles) << "cannot read" << path << file.errorString();
        return {std::nullopt, notRead()};
    }
    return {std::move(bytes), QString()};
}

std::optional<QByteArray> readOrTell(const QString &path)
{
    Read whole = read(path);
    if (!whole.bytes)
        Dialogs::message(whole.problem);
    return std::move(whole.bytes);
}

} // namespace WholeFile
