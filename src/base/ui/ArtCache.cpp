#include "base/ui/ArtCache.h"

#include "base/AtomicFile.h"
#include "base/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace ArtCache
{

namespace
{

constexpr char Magic[8] = {'V', 'A', 'Z', '8', 'A', 'R', 'T', '1'};
// No picture the editor draws is near this; a header claiming more is damaged.
constexpr int Largest = 16384;

std::optional<QString> folderSet;
std::optional<QString> keyMade;

// A drawn picture waiting to be written, with everything its entry needs
// worked out on the GUI thread (the key resolves fonts).
struct Held {
    QString path;
    QByteArray identity;
    int ratio = 0;
    QImage image;
};

struct Writes {
    // Guards every field but the thread and the stop flag.
    QMutex mutex;
    std::vector<Held> held;
    bool holding = false;
    bool released = false;
    bool writing = false;
    bool stopAtExitAdded = false;
    // One entry file is written at a time, so that a picture stored directly
    // is never overwritten by an older one the writer was holding.
    QMutex fileMutex;
    std::atomic<bool> stop{false};
    std::unique_ptr<QThread> thread;
};
Writes writes;

// A 64-bit digest of the pixels, to tell a damaged entry from a sound one
// (not to resist anyone who means to forge one).
quint64 digest(const uchar *data, qsizetype size)
{
    quint64 h = 0xcbf29ce484222325ull ^ quint64(size);
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, 8);
        h = (h ^ word) * 0x100000001b3ull;
        h ^= h >> 29;
    }
    for (; i < size; ++i)
        h = (h ^ data[i]) * 0x100000001b3ull;
    return h;
}

QString entryPath(const QString &fileName, int ratio)
{
    const QString dir = folder();
    if (dir.isEmpty())
        return {};
    QString name;
    for (const QChar c : fileName)
        name += c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') ? c : QLatin1Char('_');
    return QDir(dir).filePath(name + QLatin1Char('@') + QString::number(ratio) + QStringLiteral("x.art"));
}

// What the header names: the key, the picture and its ratio, so that two
// names the file name folds together never stand for each other.
QByteArray identity(const QString &fileName, int ratio)
{
    return (key() + QLatin1Char('\n') + fileName + QLatin1Char('@') + QString::number(ratio)).toUtf8();
}

struct Header {
    qint32 width = 0, height = 0, ratio = 0, format = 0, bytesPerLine = 0;
    quint64 digest = 0;
};
constexpr qsizetype HeaderFields = 5 * 4 + 8;

QByteArray headerBytes(const Header &h)
{
    QByteArray out(HeaderFields, Qt::Uninitialized);
    uchar *p = reinterpret_cast<uchar *>(out.data());
    qToLittleEndian<qint32>(h.width, p);
    qToLittleEndian<qint32>(h.height, p + 4);
    qToLittleEndian<qint32>(h.ratio, p + 8);
    qToLittleEndian<qint32>(h.format, p + 12);
    qToLittleEndian<qint32>(h.bytesPerLine, p + 16);
    qToLittleEndian<quint64>(h.digest, p + 20);
    return out;
}

Header headerFrom(const QByteArray &bytes)
{
    const uchar *p = reinterpret_cast<const uchar *>(bytes.constData());
    Header h;
    h.width = qFromLittleEndian<qint32>(p);
    h.height = qFromLittleEndian<qint32>(p + 4);
    h.ratio = qFromLittleEndian<qint32>(p + 8);
    h.format = qFromLittleEndian<qint32>(p + 12);
    h.bytesPerLine = qFromLittleEndian<qint32>(p + 16);
    h.digest = qFromLittleEndian<quint64>(p + 20);
    return h;
}

// The pixels go to the file a part at a time, so that a write given up at
// quit stops soon; the writer then removes its unfinished file.
bool writeEntry(const QString &path, const QByteArray &id, int ratio, const QImage &image,
                const std::atomic<bool> *stop)
{
    Header h;
    h.width = image.width();
    h.height = image.height();
    h.ratio = ratio;
    h.format = image.format();
    h.bytesPerLine = int(image.bytesPerLine());
    h.digest = digest(image.constBits(), image.sizeInBytes());
    QByteArray head(Magic, sizeof Magic);
    uchar length[4];
    qToLittleEndian<quint32>(quint32(id.size()), length);
    head += QByteArray(reinterpret_cast<const char *>(length), 4) + id + headerBytes(h);
    const char *bits = reinterpret_cast<const char *>(image.constBits());
    const qsizetype size = image.sizeInBytes();
    constexpr qsizetype Part = qsizetype(1) << 20;
    return AtomicFile::writeWith(path, [&](const AtomicFile::Sink &sink) {
        if (!sink(head))
            return false;
        for (qsizetype at = 0; at < size; at += Part) {
            if (stop && stop->load())
                return false;
            if (!sink(QByteArrayView(bits + at, qMin(Part, size - at))))
                return false;
        }
        return true;
    });
}

// Runs on the writer's thread until nothing is held or it is told to stop.
// An entry leaves the held ones once written or failed; a picture drawn
// anew for the same entry meanwhile stays and is written next.
void writeHeldEntries()
{
    for (;;) {
        Held next;
        {
            QMutexLocker lock(&writes.mutex);
            if (writes.stop.load() || writes.held.empty()) {
                writes.writing = false;
                return;
            }
            next = writes.held.front();
        }
        QMutexLocker fileLock(&writes.fileMutex);
        {
            QMutexLocker lock(&writes.mutex);
            const auto same = std::find_if(writes.held.begin(), writes.held.end(), [&](const Held &h) {
                return h.path == next.path && h.image.cacheKey() == next.image.cacheKey();
            });
            // Stored directly meanwhile: nothing left to write.
            if (same == writes.held.end())
                continue;
        }
        writeEntry(next.path, next.identity, next.ratio, next.image, &writes.stop);
        QMutexLocker lock(&writes.mutex);
        if (writes.stop.load())
            continue;
        const auto same = std::find_if(writes.held.begin(), writes.held.end(), [&](const Held &h) {
            return h.path == next.path && h.image.cacheKey() == next.image.cacheKey();
        });
        if (same != writes.held.end())
            writes.held.erase(same);
    }
}

void stopWriting()
{
    writes.stop = true;
    if (writes.thread) {
        writes.thread->wait();
        writes.thread.reset();
    }
    writes.stop = false;
    QMutexLocker lock(&writes.mutex);
    writes.writing = false;
}

// The application object's end stops a write under way before anything it
// uses goes.
void stopAtExit()
{
    writes.stopAtExitAdded = false;
    stopWriting();
}

// Called with writes.writing just set by the caller.
void startWriter()
{
    if (writes.thread) {
        writes.thread->wait();
        writes.thread.reset();
    }
    if (!writes.stopAtExitAdded) {
        writes.stopAtExitAdded = true;
        qAddPostRoutine(stopAtExit);
    }
    writes.thread.reset(QThread::create(writeHeldEntries));
    writes.thread->start(QThread::LowPriority);
}

bool folderTakesFiles(const QString &dir)
{
    return !dir.isEmpty() && QDir().mkpath(dir) && QFileInfo(dir).isWritable();
}

} // namespace

QString key()
{
    if (!keyMade) {
        // The pictures' lettering is drawn in the panel's sans-serif face, as
        // the platform resolves it.
        QString fonts;
        for (const bool bold : {true, false}) {
            QFont f(QStringLiteral("Sans Serif"));
            f.setBold(bold);
            const QFontInfo info(f);
            fonts += info.family() + QLatin1Char('/') + info.styleName() + QLatin1Char(';');
        }
        // Qt hints the lettering differently on a high-resolution screen:
        // the screens' ratio is part of what the drawing was made with.
        const qreal screens = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
        keyMade = QStringLiteral("art %1 qt %2 fonts %3 screens %4")
                      .arg(QLatin1String(VAZ8_ART_VERSION), QLatin1String(qVersion()), fonts,
                           QString::number(screens));
    }
    return *keyMade;
}

QString folder()
{
    if (folderSet)
        return *folderSet;
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return base.isEmpty() ? QString() : QDir(base).filePath(QStringLiteral("panel-art"));
}

// Reader of outside input: an entry of the cache of drawn pictures.
QImage load(const QString &fileName, int ratio)
{
    const QString path = entryPath(fileName, ratio);
    if (path.isEmpty())
        return {};
    {
        QMutexLocker lock(&writes.mutex);
        for (const Held &h : writes.held)
            if (h.path == path) {
                QImage image = h.image;
                lock.unlock();
                if (image.devicePixelRatio() != ratio)
                    image.setDevicePixelRatio(ratio);
                return image;
            }
    }
    // A cache entry is a file the editor keeps: a named pipe in its place
    // must not keep the start waiting.
    const WholeFile::Opened opened = WholeFile::open(path);
    if (!opened.file)
        return {};
    QFile &file = *opened.file;
    const QByteArray wanted = identity(fileName, ratio);
    if (file.read(sizeof Magic) != QByteArray(Magic, sizeof Magic))
        return {};
    const QByteArray length = file.read(4);
    if (length.size() != 4 ||
        qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(length.constData())) !=
            quint32(wanted.size()) ||
        file.read(wanted.size()) != wanted)
        return {};
    const QByteArray fields = file.read(HeaderFields);
    if (fields.size() != HeaderFields)
        return {};
    const Header h = headerFrom(fields);
    if (h.width <= 0 || h.height <= 0 || h.width > Largest || h.height > Largest || h.ratio != ratio ||
        h.format != QImage::Format_ARGB32_Premultiplied)
        return {};
    // The pixels the header names must be what the file holds before any
    // room is taken for them: a damaged header may name a gigabyte.
    const qint64 size = qint64(h.bytesPerLine) * h.height;
    if (h.bytesPerLine != h.width * 4 || file.size() - file.pos() != size)
        return {};
    QImage image(h.width, h.height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || image.bytesPerLine() != h.bytesPerLine || qint64(image.sizeInBytes()) != size)
        return {};
    if (file.read(reinterpret_cast<char *>(image.bits()), size) != size ||
        digest(image.constBits(), image.sizeInBytes()) != h.digest)
        return {};
    image.setDevicePixelRatio(ratio);
    return image;
}

bool store(const QString &fileName, int ratio, const QImage &image)
{
    const QString path = entryPath(fileName, ratio);
    if (path.isEmpty() || image.isNull() || image.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    QMutexLocker fileLock(&writes.fileMutex);
    {
        QMutexLocker lock(&writes.mutex);
        writes.held.erase(std::remove_if(writes.held.begin(), writes.held.end(),
                                         [&](const Held &h) { return h.path == path; }),
                          writes.held.end());
    }
    return writeEntry(path, identity(fileName, ratio), ratio, image, nullptr);
}

bool keep(const QString &fileName, int ratio, const QImage &image)
{
    {
        QMutexLocker lock(&writes.mutex);
        if (!writes.holding) {
            lock.unlock();
            return store(fileName, ratio, image);
        }
    }
    const QString path = entryPath(fileName, ratio);
    if (path.isEmpty() || image.isNull() || image.format() != QImage::Format_ARGB32_Premultiplied ||
        !folderTakesFiles(folder()))
        return false;
    Held entry{path, identity(fileName, ratio), ratio, image};
    bool start = false;
    {
        QMutexLocker lock(&writes.mutex);
        const auto same = std::find_if(writes.held.begin(), writes.held.end(),
                                       [&](const Held &h) { return h.path == path; });
        if (same != writes.held.end())
            *same = std::move(entry);
        else
            writes.held.push_back(std::move(entry));
        start = writes.released && !writes.writing;
        if (start)
            writes.writing = true;
    }
    if (start)
        startWriter();
    return true;
}

void holdWrites()
{
    QMutexLocker lock(&writes.mutex);
    writes.holding = true;
}

void writeHeld()
{
    bool start = false;
    {
        QMutexLocker lock(&writes.mutex);
        if (!writes.holding)
            return;
        writes.released = true;
        start = !writes.held.empty() && !writes.writing;
        if (start)
            writes.writing = true;
    }
    if (start)
        startWriter();
}

void waitForWrites()
{
    if (writes.thread)
        writes.thread->wait();
}

int heldCount()
{
    QMutexLocker lock(&writes.mutex);
    return int(writes.held.size());
}

Folder::Folder(const QString &path) : previous_(std::exchange(folderSet, path)) {}

Folder::~Folder()
{
    stopWriting();
    {
        QMutexLocker lock(&writes.mutex);
        writes.held.clear();
        writes.holding = false;
        writes.released = false;
    }
    folderSet = previous_;
    keyMade.reset();
}

} // namespace ArtCache
