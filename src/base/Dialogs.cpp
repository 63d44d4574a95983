#include "base/Dialogs.h"

#include "base/AtomicFile.h"
#include "base/Hook.h"
#include "base/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>

namespace Dialogs
{

namespace
{
Hooks installed;
// Holds the steps handed to later(); deleting it drops those not yet run.
QPointer<QObject> pending;
QString lastFolder;

void remember(const QString &path)
{
    lastFolder = QFileInfo(path).absolutePath();
}

// The extensions of a filter, in order: "*.a *.b" inside each type's brackets.
QStringList extensionsOf(const QString &filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9_]+)"));
    QStringList out;
    for (auto m = pattern.globalMatch(filter); m.hasNext();)
        out << m.next().captured(1);
    return out;
}
} // namespace

Hooks &hooks()
{
    return installed;
}

void reset()
{
    AnyHook::clearAll("Dialogs::");
    delete pending.data();
    lastFolder.clear();
}

void later(std::function<void()> step)
{
    if (!pending)
        pending = new QObject(QCoreApplication::instance());
    QMetaObject::invokeMethod(pending.data(), std::move(step), Qt::QueuedConnection);
}

void messageLater(const QString &text)
{
    later([text] { message(text); });
}

void message(const QString &text)
{
    installed.message(text);
}

bool confirm(const QString &text)
{
    return installed.confirm(text);
}

int choose(const QString &text, bool showCancel, bool showOK, bool showNO)
{
    const int answer = installed.choose(text, showCancel, showOK, showNO);
    return (answer == OK || answer == NO) ? answer : Cancel;
}

QString saveFile(const QString &title, const QString &filter, const QString &suggested)
{
    QString path = installed.saveFile(title, filter, suggested);
    if (path.isEmpty())
        return path;
    path = withExtension(path, filter);
    remember(path);
    return path;
}

QString openFile(const QString &title, const QString &filter)
{
    const QString path = installed.openFile(title, filter);
    if (!path.isEmpty())
        remember(path);
    return path;
}

bool saveAs(const QString &title, const QString &filter, const QString &name, const QByteArray &data)
{
    return saveAs(title, filter, name, [&data] { return data; });
}

bool saveAs(const QString &title, const QString &filter, const QString &name,
            const std::function<QByteArray()> &collect)
{
    const QString path = saveFile(title, filter, fileNameOf(name));
    if (path.isEmpty())
        return false;
    if (!AtomicFile::write(path, collect())) {
        qCWarning(lcFiles) << "could not save" << path << "- the previous file stays";
        message(QStringLiteral("The file could not be saved."));
        return false;
    }
    return true;
}

QString fileNameOf(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        switch (c.unicode()) {
        case '/':
        case '\\':
        case '|':
        case '.':
        case ',':
        case ':':
        case ';':
            out += QLatin1Char(' ');
            break;
        default:
            out += c;
        }
    }
    return out.trimmed();
}

QString withExtension(const QString &path, const QString &filter)
{
    const QStringList extensions = extensionsOf(filter);
    if (extensions.isEmpty())
        return path;
    const QString suffix = QFileInfo(path).suffix();
    for (const QString &extension : extensions)
        if (suffix.compare(extension, Qt::CaseInsensitive) == 0)
            return path;
    return path + QLatin1Char('.') + extensions.first();
}

QString startFolder()
{
    if (!lastFolder.isEmpty() && QDir(lastFolder).exists())
        return lastFolder;
    // Only a folder that exists: a save dialog handed a missing one takes
    // its last part ("Documents") for the file name it proposes.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

} // namespace Dialogs
