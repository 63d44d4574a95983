#include "library/CategoryBlocks.h"

#include <QCryptographicHash>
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
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

namespace
{
QByteArray digestOf(const QByteArray &collected)
{
    return QCryptographicHash::hash(collected, QCryptographicHash::Sha256);
}
} // namespace

void HeldAutosave::hold(const QByteArray &collected, const QString &problem)
{
    digest_ = std::make_shared<QByteArray>(digestOf(collected));
    const std::weak_ptr<QByteArray> held = digest_;
    const QString question = problem + QStringLiteral("\n\nReplace the file with what could be read when the "
                                                      "editor quits? No keeps the file as it is until the "
                                                      "library is changed.");
    Dialogs::later([held, question] {
        if (Dialogs::confirm(question))
            if (const auto digest = held.lock())
                digest->clear();
    });
}

bool HeldAutosave::mayWrite(const QByteArray &collected) const
{
    return !held() || digestOf(collected) != *digest_;
}

} // namespace LibraryFiles
