// Feeds arbitrary bytes to the readers of what reaches the editor from its
// own machine beside the user's files: an entry of the cache of drawn
// pictures, and the local socket on which a second start asks the running
// editor to come to the front, from both ends (the request the running
// editor reads, the reply the second start reads).
//
// Input: byte 0 picks the reader (its low seven bits modulo 3), the rest is
// what it reads.
//   0: the cache entry of a picture. With bit 7 of byte 0 the entry begins
//      as the cache's writer begins it, its magic and the picture's identity
//      (which holds this machine's fonts and Qt, so a seed cannot), and the
//      rest follows; else the rest is the whole entry. What the cache gives
//      is no picture, or one of the ratio asked for and no larger than the
//      cache ever keeps.
//   1: what a second start sends the running editor: it is brought to the
//      front at most once.
//   2: the running editor's reply to a second start.
//
// The target needs a GUI application (the cache's key resolves fonts) and
// none of the editor's start-up state: it does without the fuzz harness.
#include "app/ui/RunningEditor.h"
#include "base/ui/ArtCache.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include <sanitizer/lsan_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace
{

const QString PictureName = QStringLiteral("fuzz.png");
constexpr int Ratio = 1;

// What the process keeps from its start: the application, the cache's
// folder, the running editor's side of the socket and a stand-in running
// editor that replies with the input.
struct Process {
    std::unique_ptr<QGuiApplication> app;
    QTemporaryDir folder{QDir::tempPath() + QStringLiteral("/vaz8-local-input-fuzz-XXXXXX")};
    std::optional<ArtCache::Folder> cache;
    QString entryPath;
    QByteArray entryStart;
    int raised = 0;
    std::unique_ptr<RunningEditor::Answerer> answerer;
    QString answererName;
    QLocalServer replier;
    QString replierName;
    QByteArray reply;
};
Process *process = nullptr;

// Lets the event loop run until the client is hung up on, or briefly when
// the other side waits for more.
void runUntilHungUp(QLocalSocket &client)
{
    if (client.state() == QLocalSocket::ConnectedState) {
        QEventLoop loop;
        QTimer enough;
        enough.setSingleShot(true);
        QObject::connect(&enough, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(&client, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
        enough.start(10);
        loop.exec();
    }
    client.abort();
    // The other side sees the hang-up and lets its socket go.
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void cacheEntry(const QByteArray &bytes, bool asWritten)
{
    QFile file(process->entryPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(asWritten ? process->entryStart + bytes : bytes) < 0)
        std::abort();
    file.close();
    const QImage image = ArtCache::load(PictureName, Ratio);
    if (!image.isNull() && (image.devicePixelRatio() != Ratio || image.width() > 16384 ||
                            image.height() > 16384 || image.format() != QImage::Format_ARGB32_Premultiplied))
        std::abort();
}

void request(const QByteArray &bytes)
{
    process->raised = 0;
    QLocalSocket client;
    client.connectToServer(process->answererName);
    if (!client.waitForConnected(5000))
        std::abort();
    client.write(bytes);
    client.flush();
    runUntilHungUp(client);
    if (process->raised > 1)
        std::abort();
}

void reply(const QByteArray &bytes)
{
    process->reply = bytes;
    (void)RunningEditor::askToRaise(process->replierName, 10);
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // What the process keeps for its whole run is made with the leak check
    // looking away: the fonts the cache's key resolves (once, for every
    // input) are let go by libraries below Qt only partly at exit.
    __lsan_disable();
    process = new Process;
    process->app = std::make_unique<QGuiApplication>(*argc, *argv);
    if (!process->folder.isValid())
        std::abort();
    process->cache.emplace(process->folder.path());
    // The start of an entry as the writer makes it: its magic, the length
    // of the identity and the identity, before the picture's header.
    QImage picture(1, 1, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    if (!ArtCache::store(PictureName, Ratio, picture))
        std::abort();
    const QStringList entries = QDir(process->folder.path()).entryList(QDir::Files);
    if (entries.size() != 1)
        std::abort();
    process->entryPath = QDir(process->folder.path()).filePath(entries.front());
    QFile written(process->entryPath);
    if (!written.open(QIODevice::ReadOnly))
        std::abort();
    const QByteArray whole = written.readAll();
    if (whole.size() < 12)
        std::abort();
    const quint32 identity = qFromLittleEndian<quint32>(whole.constData() + 8);
    process->entryStart = whole.left(12 + qsizetype(identity));
    __lsan_enable();

    // The sockets lie in the process's own folder, which goes with them
    // when the run ends.
    process->answerer = std::make_unique<RunningEditor::Answerer>([] { ++process->raised; });
    process->answererName = process->folder.filePath(QStringLiteral("answerer"));
    process->replierName = process->folder.filePath(QStringLiteral("replier"));
    std::atexit([] {
        process->answerer.reset();
        process->replier.close();
        process->cache.reset();
        process->folder.remove();
    });
    if (!process->answerer->listen(process->answererName))
        std::abort();
    QObject::connect(&process->replier, &QLocalServer::newConnection, [] {
        while (QLocalSocket *socket = process->replier.nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            socket->write(process->reply);
            socket->flush();
            socket->disconnectFromServer();
        }
    });
    QLocalServer::removeServer(process->replierName);
    if (!process->replier.listen(process->replierName))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    switch ((data[0] & 0x7F) % 3) {
    case 0:
        cacheEntry(bytes, data[0] & 0x80);
        break;
    case 1:
        request(bytes);
        break;
    default:
        reply(bytes);
        break;
    }
    return 0;
}
