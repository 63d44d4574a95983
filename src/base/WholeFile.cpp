#include "base/WholeFile.h"

#include "base/Log.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace WholeFile
{

namespace
{
const QString NotRead = QStringLiteral("The file could not be read.");

QString sizeText(qint64 bytes)
{
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}
} // namespace

Read read(const QString &path)
{
    const QFileInfo info(path);
    if (info.size() > Largest) {
        qCWarning(lcFiles) << "refused" << path << "of" << info.size() << "bytes";
        return {std::nullopt, QStringLiteral("The file could not be read: it is ") + sizeText(info.size()) +
                                  QStringLiteral(", and no file the editor reads is larger than ") +
                                  sizeText(Largest) + QStringLiteral(".")};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        qCWarning(lcFiles) << "cannot read" << path << file.errorString();
        return {std::nullopt, NotRead};
    }
    QByteArray bytes = file.readAll();
    // readAll hands back what came before a failed read as if it were all.
    if (file.error() != QFileDevice::NoError) {
        qCWarning(lcFiles) << "cannot read" << path << file.errorString();
        return {std::nullopt, NotRead};
    }
    return {std::move(bytes), QString()};
}

} // namespace WholeFile
