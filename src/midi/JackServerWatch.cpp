#include "midi/JackServerWatch.h"

#include <QLoggingCategory>

#include <jack/jack.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

Q_LOGGING_CATEGORY(lcMidiServer, "vaz8.midi.server", QtInfoMsg)

namespace
{

// The library's state of its clients is the process's, and so is this
// count of the times it freed them all (JackServerWatch.h).
std::atomic<unsigned> clientsFreed{0};

// Any of the library's threads.
void jackLibraryLine(const char *text)
{
    // Said as it closes and deletes every client of the process, before it
    // opens the next one.
    if (std::strstr(text, "clients are still allocated, cleanup"))
        clientsFreed.fetch_add(1);
    qCDebug(lcMidiServer).noquote() << "JACK library:" << text;
}

// A watch's client as it is opened. One that opens after the caller gave up
// on it is left unclosed (see the header).
struct Opening {
    jack_client_t *client = nullptr;
};

// The watches' clients of the process that are open, of any watch of any
// server (see the header). Every request made of one of them is made under
// `requests`, so that no two threads ever write to one client's request
// channel at once. Never destroyed: the library's threads may still run
// as the process ends.
struct OpenWatches {
    std::timed_mutex requests;
    std::mutex listed;
    std::vector<JackServerWatch::Server *> open;
    // Every server watched, open or not: never freed (see the header).
    std::vector<const JackServerWatch::Server *> made;
};

OpenWatches &openWatches()
{
    static auto *const watches = new OpenWatches;
    return *watches;
}

// How long a settling waits for another that asks a server: one that hangs
// holds it, and this one then settles nothing rather than wait for good.
constexpr std::chrono::milliseconds OtherSettlingMs{2000};

// The server a client opened now without naming one reaches, as the
// library finds it.
std::string defaultServerName()
{
    const char *named = std::getenv("JACK_DEFAULT_SERVER");
    return named && *named ? std::string(named) : std::string("default");
}

// What closing a watch's client needs on the calls' thread.
struct Closing {
    JackServerWatch::Server *server = nullptr;
};

} // namespace

JackServerWatch::JackServerWatch()
{
    // The library's lines come on its own threads, also as the process
    // ends, when a client's thread hears its server go: a category made
    // there for the first time registers itself while the registry of
    // categories is being destroyed (a locked mutex destroyed, a leak). It
    // is made here, before any of those threads can speak.
    (void)lcMidiServer();
    jack_set_error_function(&jackLibraryLine);
    jack_set_info_function(&jackLibraryLine);
}

// The servers are never freed (see the header). The client of the one
// watched now is closed once it has taken its news, unless the server
// hangs: then it is left open, as is the client of a server that ended.
JackServerWatch::~JackServerWatch()
{
    Server *server = current_;
    if (!server || server->ended() || calls_.held())
        return;
    auto closing = std::make_shared<Closing>();
    closing->server = server;
    (void)calls_.call<Closing>(closing, [](Closing &c) { c.server->close(); });
}

JackServerWatch::Server *JackServerWatch::running(const std::string &clientName)
{
    if (current_ && !current_->ended())
        return current_;
    // A server that hangs answers no opening: taken as not running until
    // the one given up on has ended.
    if (calls_.held())
        return nullptr;
    auto opening = std::make_shared<Opening>();
    const bool answered = calls_.call<Opening>(opening, [name = clientName + " watch"](Opening &o) {
        jack_status_t status{};
        // The default server, never started by us.
        o.client = jack_client_open(name.c_str(), JackNoStartServer, &status);
    });
    if (!answered) {
        qCInfo(lcMidiServer) << "a JACK server does not answer: taken as not running until it does";
        return nullptr;
    }
    jack_client_t *client = opening->client;
    if (!client)
        return nullptr;
    auto *server = new Server(client);
    jack_on_info_shutdown(client, &Server::onEnd, server);
    {
        OpenWatches &watches = openWatches();
        std::lock_guard hold(watches.listed);
        watches.open.push_back(server);
        watches.made.push_back(server);
    }
    if (current_)
        qCInfo(lcMidiServer) << "the JACK server runs again";
    current_ = server;
    return server;
}

void JackServerWatch::tellEnded(Server &server)
{
    if (server.endTold_)
        return;
    server.endTold_ = true;
    qCInfo(lcMidiServer) << "the JACK server has ended: no MIDI until it runs again";
}

JackServerWatch::Server::Server(jack_client_t *client)
    : client_(client), serverName_(defaultServerName()), freedBefore_(clientsFreed.load())
{
}

bool JackServerWatch::Server::ended() const
{
    return ended_.load() || closed_.load() || clientsFreed.load() != freedBefore_;
}

void JackServerWatch::Server::takeNews() const
{
    // The server tells a client that activates so and waits for its
    // answer, which its thread gives after every news sent before. With no
    // process callback the client joins no cycle, active or not.
    jack_activate(client_);
    jack_deactivate(client_);
}

void JackServerWatch::Server::close()
{
    OpenWatches &watches = openWatches();
    std::unique_lock requests(watches.requests, OtherSettlingMs);
    if (!requests.owns_lock() || ended())
        return;
    {
        std::lock_guard hold(watches.listed);
        std::erase(watches.open, this);
    }
    // Closing stops its thread wherever it stands: it has taken its news
    // first (see the header).
    takeNews();
    closed_.store(true);
    jack_client_close(client_);
}

void JackServerWatch::Server::onEnd(jack_status_t, const char *, void *server)
{
    static_cast<Server *>(server)->ended_.store(true);
}

QStringList JackServerWatch::Server::ports(bool senders) const
{
    QStringList names;
    // A client whose server has gone is freed by the library at the next
    // opening: it is asked nothing more.
    if (ended())
        return names;
    const char **listed = jack_get_ports(client_, nullptr, JACK_DEFAULT_MIDI_TYPE,
                                         senders ? JackPortIsOutput : JackPortIsInput);
    if (!listed)
        return names;
    for (const char **name = listed; *name; ++name)
        names << QString::fromUtf8(*name);
    jack_free(listed);
    return names;
}

bool JackServerWatch::Server::connects(const QString &port, const QString &other) const
{
    if (ended())
        return false;
    const jack_port_t *held = jack_port_by_name(client_, port.toUtf8().constData());
    return held && jack_port_connected_to(held, other.toUtf8().constData()) != 0;
}

const void *JackServerWatch::Server::portHandle(const QString &port) const
{
    return ended() ? nullptr : jack_port_by_name(client_, port.toUtf8().constData());
}

jack_nframes_t JackServerWatch::Server::cycleFrame() const
{
    return ended() ? 0 : jack_last_frame_time(client_);
}

size_t JackServerWatch::Server::midiPortBytes() const
{
    return ended() ? 0 : jack_port_type_get_buffer_size(client_, JACK_DEFAULT_MIDI_TYPE);
}

void JackServerWatch::Server::settleNews() const
{
    settle(false);
}

void JackServerWatch::Server::settleBeforeOpening() const
{
    settle(true);
}

void JackServerWatch::Server::settle(bool watchesToo) const
{
    if (ended())
        return;
    OpenWatches &watches = openWatches();
    std::unique_lock requests(watches.requests, OtherSettlingMs);
    if (!requests.owns_lock())
        return;
    // Latencies are recomputed by the server for every client in its cycle,
    // each told and answered in turn, the watch's own request waiting for
    // them all.
    jack_recompute_total_latencies(client_);
    if (!watchesToo)
        return;
    // The watches are in no cycle: each is told of its own activation.
    std::vector<Server *> same;
    {
        std::lock_guard hold(watches.listed);
        std::erase_if(watches.open, [](const Server *s) { return s->ended(); });
        for (Server *s : watches.open)
            if (s->serverName_ == serverName_)
                same.push_back(s);
    }
    for (const Server *s : same)
        s->takeNews();
}
