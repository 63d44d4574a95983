#include "library/CategoryBlocks.h"

#include <QFile>

#include "app/AtomicFile.h"
#include "app/Dialogs.h"
#include "app/Miscellenous.h"

namespace LibraryFiles
{

bool saveAs(bool hasEntries, const QString &title, const QString &filter, const QString &suggestedName,
            const std::function<QByteArray()> &collect)
{
    if (!hasEntries) {
        Dialogs::message(QStringLiteral("Nothing to save."));
        return false;
    }
    const QString path = Dialogs::saveFile(title, filter, Miscellenous::checkFileName(suggestedName));
    if (path.isEmpty())
        return false;
    if (!AtomicFile::write(path, collect())) {
        Dialogs::message(QStringLiteral("The file could not be saved."));
        return false;
    }
    return true;
}

QByteArray read(const QString &path)
{
    if (path.isEmpty())
        return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace LibraryFiles
