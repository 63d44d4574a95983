#include "midi/JackServerWatch.h"

#include <QLoggingCategory>

#include <jack/jack.h>

#include <cstring>
#include <memory>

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
// on it is left unclosed, as every watch's client is (see the header).
struct Opening {
    jack_client_t *client = nullptr;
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

// The servers are never freed, nor their clients closed (see the header).
JackServerWatch::~JackServerWatch() = default;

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

JackServerWatch::Server::Server(jack_client_t *client) : client_(client), freedBefore_(clientsFreed.load()) {}

bool JackServerWatch::Server::ended() const
{
    return ended_.load() || clientsFreed.load() != freedBefore_;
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
    // Latencies are recomputed by the server for every client in its cycle,
    // each told and answered in turn, the watch's own request waiting for
    // them all.
    if (!ended())
        jack_recompute_total_latencies(client_);
}
