#include "library/CategoryBlocks.h"

#include <QFile>

#include "base/Dialogs.h"

namespace LibraryFiles
{

bool saveAs(bool hasEntries, const QString &title, const QString &filter, const QString &suggestedName,
            const std::function<QByteArray()> &collect)
{
    if (!hasEntries) {
        Dialogs::message(QStringLiteral("Nothing to save."));
        return false;
    }
    return Dialogs::saveAs(title, filter, suggestedName, collect);
}

QByteArray read(const QString &path)
{
    if (path.isEmpty())
        return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ? file.readAll() : QByteArray();
}

} // namespace LibraryFiles
