#include "midi/JackConnectionWait.h"

#include <QElapsedTimer>
#include <QThread>

JackConnectionWait::JackConnectionWait(const JackServerWatch::Server *server,
                                       const QRegularExpression &ownClient, const QString &portName)
    : server_(server), ownClient_(ownClient), suffix_(QLatin1Char(':') + portName)
{
    before_ = ownPorts();
}

QStringList JackConnectionWait::ownPorts() const
{
    QStringList own;
    if (!server_)
        return own;
    for (bool senders : {true, false})
        for (const QString &port : server_->ports(senders))
            if (port.endsWith(suffix_) && ownClient_.match(port).hasMatch())
                own << port;
    return own;
}

QString JackConnectionWait::opened() const
{
    QStringList opened;
    for (const QString &port : ownPorts())
        if (!before_.contains(port))
            opened << port;
    return opened.size() == 1 ? opened.front() : QString();
}

bool JackConnectionWait::carried(const QString &peer, std::string &why) const
{
    if (!server_)
        return true;
    // Not told apart from one there before (another editor under our name
    // opened one at the same time): any of ours will do.
    const QString port = opened();
    const QStringList opened = port.isEmpty() ? ownPorts() : QStringList{port};
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (server_->ended()) {
            why = "the JACK server has ended";
            return false;
        }
        for (const QString &port : opened)
            if (server_->connects(port, peer))
                return true;
        if (waited.elapsed() >= BoundMs) {
            why = "the JACK server did not connect it within 2 s";
            return false;
        }
        QThread::usleep(200);
    }
}
