#pragma once

#include "midi/JackServerWatch.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <string>

// The library returns from opening a port once the server has connected it,
// but the server's running graph takes the connection in only at the start
// of a later cycle. The library's client is already in the cycle: a message
// handed over at once can be moved into a port that nothing reads yet, and
// is lost though it was taken, and an answer the peer sends at once never
// reaches an input. A port counts as open only once the running graph
// carries its connection.
//
// Made just before the library opens the port: our ports of that name there
// already are not the one that opens. carried() then waits, for a bounded
// time, until the new one's connection with the peer shows in the graph.
// Its names are read from the server's shared state, as the graph is: a
// server that hangs holds the wait no longer than its bound.
class JackConnectionWait
{
  public:
    // As long as a musician waits for a port chosen; also the longest a
    // server that hangs keeps the editor here.
    static constexpr int BoundMs = 2000;

    // server: null off JACK (there is nothing to wait for then).
    // ownClient: matches the names of our clients' ports.
    JackConnectionWait(const JackServerWatch::Server *server, const QRegularExpression &ownClient,
                       const QString &portName);

    // True once the running graph connects the port that opened with the
    // peer (client:port); false, with why saying it, after BoundMs or when
    // the server ended.
    bool carried(const QString &peer, std::string &why) const;
    // The port of ours that opened since this was made (client:port);
    // empty when not exactly one did.
    QString opened() const;

  private:
    QStringList ownPorts() const;

    const JackServerWatch::Server *server_;
    const QRegularExpression &ownClient_;
    QString suffix_;
    QStringList before_;
};
