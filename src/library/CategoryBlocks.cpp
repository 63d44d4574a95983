#include "library/CategoryBlocks.h"

#include "base/Dialogs.h"
#include "base/WholeFile.h"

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

std::optional<QByteArray> read(const QString &path)
{
    WholeFile::Read read = WholeFile::read(path);
    if (!read.bytes)
        Dialogs::message(read.problem);
    return std::move(read.bytes);
}

} // namespace LibraryFiles
