#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <functional>

// One editor per settings folder: the run that holds the folder listens on a
// local socket named after it, and a second start asks it there to bring its
// main window to the front instead of only being refused. The request is a
// fixed line; anything else that reaches the socket is dropped unread.
namespace RunningEditor
{

// The socket's name for a settings folder: the same for the same folder,
// another for every other folder (and so for every other user's).
QString socketName(const QString &folder);

// How long the running editor waits for a request once a start has reached
// its socket; a second start sends its request at once.
constexpr int RequestLimitMs = 5000;

// The running editor's side: while it lives, each request on the socket
// calls raise once and is answered. A connection that has not brought the
// whole request within requestLimitMs is ended.
class Answerer : public QObject
{
  public:
    explicit Answerer(std::function<void()> raise, int requestLimitMs = RequestLimitMs);
    // Listens on name. A socket left by a run that crashed is taken over:
    // only the holder of the settings folder listens on its name. False when
    // no socket could be made (the second start is then told that this run
    // does not answer).
    bool listen(const QString &name);

  private:
    void answer();
    QLocalServer server_;
    std::function<void()> raise_;
    int requestLimitMs_;
};

// The second start's side: asks the run listening on name to come to the
// front, trying until it answers or timeoutMs have passed (a run still
// starting up listens only once its window is made). True once it answered.
bool askToRaise(const QString &name, int timeoutMs);

} // namespace RunningEditor
