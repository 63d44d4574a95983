#include "app/ui/RunningEditor.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTimer>

#include <memory>

#include "base/Log.h"

namespace RunningEditor
{

namespace
{
constexpr char Request[] = "vaz8-editor: come to the front\n";
constexpr char Reply[] = "vaz8-editor: done\n";
constexpr qsizetype RequestSize = sizeof(Request) - 1;
} // namespace

QString socketName(const QString &folder)
{
    const QFileInfo info(folder);
    const QString path = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("vaz8-editor-") + QString::fromLatin1(hash.left(32));
}

Answerer::Answerer(std::function<void()> raise, int requestLimitMs)
    : raise_(std::move(raise)), requestLimitMs_(requestLimitMs)
{
    // Only this user's processes may reach the socket.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &Answerer::answer);
}

bool Answerer::listen(const QString &name)
{
    if (server_.listen(name))
        return true;
    if (server_.serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(name);
        if (server_.listen(name))
            return true;
    }
    qCWarning(lcApp) << "the running editor cannot be reached by a second start:" << server_.errorString();
    return false;
}

// Reader of outside input: a second start's request.
void Answerer::answer()
{
    while (QLocalSocket *socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A start that stops part-way through its request, or sends none, is
        // not waited for with the socket held open.
        auto *limit = new QTimer(socket);
        limit->setSingleShot(true);
        connect(limit, &QTimer::timeout, socket, [socket] { socket->disconnectFromServer(); });
        limit->start(requestLimitMs_);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Nothing but the whole request is acted on; more than it, or
            // other bytes, end the connection.
            if (socket->bytesAvailable() < RequestSize)
                return;
            const QByteArray got = socket->read(RequestSize + 1);
            if (got == QByteArray(Request)) {
                if (raise_)
                    raise_();
                socket->write(Reply);
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}

// Reader of outside input: the running editor's reply.
bool askToRaise(const QString &name, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QByteArray reply;
    QEventLoop loop;
    QTimer retry;
    retry.setSingleShot(true);
    QTimer giveUp;
    giveUp.setSingleShot(true);
    // Last, so that it goes first: its hang-up reaches none of the above.
    QLocalSocket socket;
    QObject::connect(&giveUp, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&retry, &QTimer::timeout, &socket, [&] { socket.connectToServer(name); });
    QObject::connect(&socket, &QLocalSocket::connected, &socket, [&] { socket.write(Request); });
    QObject::connect(&socket, &QLocalSocket::readyRead, &socket, [&] {
        reply += socket.readAll();
        if (reply.size() >= qsizetype(sizeof(Reply) - 1))
            loop.quit();
    });
    // Not listening yet, or gone: tried again until the time is up.
    QObject::connect(&socket, &QLocalSocket::errorOccurred, &socket, [&](QLocalSocket::LocalSocketError) {
        if (reply.isEmpty() && !deadline.hasExpired())
            retry.start(100);
    });
    QObject::connect(&socket, &QLocalSocket::disconnected, &socket, [&] {
        if (reply.isEmpty() && !deadline.hasExpired())
            retry.start(100);
    });
    giveUp.start(timeoutMs);
    socket.connectToServer(name);
    loop.exec();
    QObject::disconnect(&socket, nullptr, nullptr, nullptr);
    return reply.startsWith(Reply);
}

} // namespace RunningEditor
