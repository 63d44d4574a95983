/*
 * Puts questions and messages to the hooks of the current DialogSession and decides when a
 * deferred step may run. Each call that opens a box or file dialog holds a BoxOpen while its hook
 * runs; a deferred step that comes round meanwhile is parked in afterBoxes and queued again when
 * the last box closes. Steps given to later() go into held while holding is set, otherwise through
 * post() to the event loop, and queued counts the latter until they run. A save goes from
 * saveFile() through the collector to AtomicFile::write, and to saveFailed() when the write fails.
 */
#include "base/Dialogs.h"

#include "base/AtomicFile.h"
#include "base/Hook.h"
#include "base/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QRegularExpression>
#include <QStandardPaths>

// Defined here, where QObject is a complete type: the unique_ptr in pending needs that to delete
// it.
DialogSession::DialogSession() = default;

// Deleting the holder of the steps drops those not yet run.
DialogSession::~DialogSession() = default;

namespace Dialogs
{

namespace
{
void remember(const QString &path)
{
    DialogSession::current().lastFolder = QFileInfo(path).absolutePath();
}

// The extensions of a filter, in order: "*.a *.b" inside each type's brackets.
QStringList extensionsOf(const QString &filter)
{
    // "Name (*.ext);;Other (*.x)" gives ext and x; "*.*" gives nothing, as the capture takes only
    // letters, digits and underscores.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9_]+)"));
    QStringList out;
    for (auto m = pattern.globalMatch(filter); m.hasNext();)
        out << m.next().captured(1);
    return out;
}
} // namespace

Hooks &hooks()
{
    return DialogSession::current().hooks;
}

namespace
{
// Queues a counted step for after the current event: it runs then, or waits
// for the boxes open at that time to be answered.
void post(DialogSession &session, std::function<void()> step)
{
    std::unique_ptr<QObject> &pending = session.pending;
    if (!pending)
        pending = std::make_unique<QObject>();
    // A step runs only while its session lives (pending goes with it).
    QMetaObject::invokeMethod(
        pending.get(),
        [owner = &session, step = std::move(step)]() mutable {
            // Two messageLater() calls make queued 2. The first step runs, queued drops to 1 and
            // its box opens; if the box's event loop brings the second step round, it is parked
            // here, still counted, and is posted again when the box closes.
            if (owner->boxesOpen > 0) {
                owner->afterBoxes.push_back(std::move(step));
                return;
            }
            // Counted down before the call, so a step that asks stepsWaiting() does not count
            // itself.
            --owner->queued;
            step();
        },
        Qt::QueuedConnection);
}

// While one lives a box or file dialog is open; when the last one goes,
// the steps that waited for it are queued again in their order.
class BoxOpen
{
  public:
    BoxOpen() : session_(DialogSession::current()) { ++session_.boxesOpen; }
    ~BoxOpen()
    {
        // With one box inside another the count goes from 2 to 1 here, and the parked steps go on
        // waiting for the outer box.
        if (--session_.boxesOpen > 0)
            return;
        std::vector<std::function<void()>> waiting = std::move(session_.afterBoxes);
        session_.afterBoxes.clear();
        // Through post() and not later(): these steps are still in queued and would be counted
        // twice.
        for (auto &step : waiting)
            post(session_, std::move(step));
    }
    BoxOpen(const BoxOpen &) = delete;
    BoxOpen &operator=(const BoxOpen &) = delete;

  private:
    // Kept from the constructor, so the count is lowered on the session that raised it, even if
    // another is installed meanwhile.
    DialogSession &session_;
};
} // namespace

void later(std::function<void()> step)
{
    DialogSession &session = DialogSession::current();
    if (session.holding) {
        session.held.push_back(std::move(step));
        return;
    }
    ++session.queued;
    post(session, std::move(step));
}

void messageLater(const QString &text)
{
    later([text] { message(text); });
}

void holdLater()
{
    DialogSession::current().holding = true;
}

void releaseLater()
{
    DialogSession &session = DialogSession::current();
    // Must come before the loop, or later() would put each step straight back into held.
    session.holding = false;
    std::vector<std::function<void()>> steps = std::move(session.held);
    session.held.clear();
    for (auto &step : steps)
        later(std::move(step));
}

int stepsWaiting()
{
    const DialogSession &session = DialogSession::current();
    // A held step enters queued only when releaseLater() passes it to later(), so the two never
    // overlap.
    return session.queued + int(session.held.size());
}

void message(const QString &text)
{
    const BoxOpen box;
    hooks().message(text);
}

bool confirm(const QString &text)
{
    const BoxOpen box;
    return hooks().confirm(text);
}

bool confirmDefaultNo(const QString &text)
{
    const BoxOpen box;
    return hooks().confirmDefaultNo(text);
}

int choose(const QString &text, bool showCancel, bool showOK, bool showNO)
{
    const BoxOpen box;
    const int answer = hooks().choose(text, showCancel, showOK, showNO);
    // Any other number from the hook, 7 for example, counts as Cancel.
    return (answer == OK || answer == NO) ? answer : Cancel;
}

QString saveFile(const QString &title, const QString &filter, const QString &suggested)
{
    QString path = [&] {
        const BoxOpen box;
        return hooks().saveFile(title, filter, suggested);
    }();
    if (path.isEmpty())
        return path;
    path = withExtension(path, filter);
    remember(path);
    return path;
}

QString openFile(const QString &title, const QString &filter)
{
    const QString path = [&] {
        const BoxOpen box;
        return hooks().openFile(title, filter);
    }();
    if (!path.isEmpty())
        remember(path);
    return path;
}

bool saveAs(const QString &title, const QString &filter, const QString &name, const QByteArray &data)
{
    // Capturing by reference is enough, since the collector is called before this returns.
    return saveAs(title, filter, name, [&data] { return data; });
}

bool saveAs(const QString &title, const QString &filter, const QString &name,
            const std::function<QByteArray()> &collect)
{
    const QString path = saveFile(title, filter, fileNameOf(name));
    if (path.isEmpty())
        return false;
    QString why;
    if (!AtomicFile::write(path, collect(), &why)) {
        saveFailed(path, why);
        return false;
    }
    return true;
}

void saveFailed(const QString &path, const QString &why)
{
    qCWarning(lcFiles) << "could not save" << path << why << "- the previous file stays";
    QString reason = why.trimmed();
    // "Disk full." loses its full stop here, because the message adds one of its own.
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    message(QStringLiteral("The file could not be saved. \"") + QDir::toNativeSeparators(path) +
            (reason.isEmpty() ? QStringLiteral("\" could not be written.")
                              : QStringLiteral("\" could not be written: ") + reason + QLatin1Char('.')));
}

QString fileNameOf(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        // "Bass/Lead 1.2" becomes "Bass Lead 1 2"; neighbouring marks leave several spaces, as
        // only the ends are trimmed.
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
    // For "*.syx", "TAKE.SYX" stays as it is and "take.mid" becomes "take.mid.syx".
    for (const QString &extension : extensions)
        if (suffix.compare(extension, Qt::CaseInsensitive) == 0)
            return path;
    return path + QLatin1Char('.') + extensions.first();
}

QString startFolder()
{
    const QString &lastFolder = DialogSession::current().lastFolder;
    // The remembered folder may have been removed since, so it is checked at each call.
    if (!lastFolder.isEmpty() && QDir(lastFolder).exists())
        return lastFolder;
    // Only a folder that exists: a save dialog handed a missing one takes
    // its last part ("Documents") for the file name it proposes.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

} // namespace Dialogs
