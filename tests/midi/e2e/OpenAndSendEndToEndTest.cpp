#include "JackServer.h"

#include "midi/JackConnectionWait.h"
#include "midi/JackServerWatch.h"
#include "midi/MidiPortLayer.h"
#include "midi/RtMidiPortLayer.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <jack/jack.h>
#include <jack/midiport.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>

namespace
{

// A plain client of the test's with a port each way: it counts the events
// that reach its input and sends a clock byte when asked, one a cycle, so
// that the test knows in which cycle a message went.
struct Peer {
    jack_client_t *client = nullptr;
    jack_port_t *in = nullptr;
    jack_port_t *out = nullptr;
    std::atomic<int> received = 0;
    std::atomic<int> toSend = 0;
    std::atomic<int> sent = 0;
    std::atomic<unsigned> cycles = 0;

    static int process(jack_nframes_t frames, void *self)
    {
        auto *peer = static_cast<Peer *>(self);
        peer->received += int(jack_midi_get_event_count(jack_port_get_buffer(peer->in, frames)));
        void *out = jack_port_get_buffer(peer->out, frames);
        jack_midi_clear_buffer(out);
        if (peer->toSend.load() > 0)
            if (jack_midi_data_t *event = jack_midi_event_reserve(out, 0, 1)) {
                *event = 0xF8;
                --peer->toSend;
                ++peer->sent;
            }
        ++peer->cycles;
        return 0;
    }

    QString name(const char *port) const
    {
        return QString::fromUtf8(jack_get_client_name(client)) + QLatin1Char(':') + QLatin1String(port);
    }

    // Opens the peer's client under clientName(base), with its two ports,
    // and activates it.
    bool open(const QString &base)
    {
        client = JackServer::openClient(base);
        if (!client)
            return false;
        in = jack_port_register(client, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        out = jack_port_register(client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        return in && out && jack_set_process_callback(client, &Peer::process, this) == 0 &&
               jack_activate(client) == 0;
    }

    // A test that fails half-way leaves no client whose cycle would still
    // run on this object once it is gone.
    ~Peer() { close(); }
    void close()
    {
        if (!client)
            return;
        jack_deactivate(client);
        jack_client_close(client);
        client = nullptr;
    }
};

// Every client of the process tells the library's info line of each news
// as it starts on it (the server runs verbose). The watch's thread that
// takes the server's news is held there, as a thread not scheduled on a
// loaded machine: when it hears of the client that goes (before it lets go
// of that number's wake-up), until another thread activates a client (the
// port's own, or the watch itself as the settling asks it to answer); and
// when it hears of the port's client that comes (before it takes up its
// wake-up again), until the port has carried a few messages more. Its
// thread is the one that starts taking news as the next client opens.
struct LateNews {
    std::string goes;  // "name = <client> notify = 1": one that goes
    std::string comes; // "name = <client> notify = 0": one that comes
    const std::atomic<int> *carried = nullptr;
    std::atomic<bool> findWatch = false;
    std::atomic<std::thread::id> watch{};
    std::atomic<bool> armed = false;
    std::atomic<bool> activated = false;
    // The watch has taken the news of the port's client.
    std::atomic<bool> caughtUp = false;
    // The library's threads may still tell their lines after the test:
    // what they read is set before it is read, and lasts. Each run of the
    // test has its own.
    static std::atomic<LateNews *> current;
    static LateNews &of() { return *current.load(); }
    static LateNews &fresh()
    {
        static auto *const kept = new std::vector<std::unique_ptr<LateNews>>;
        kept->push_back(std::make_unique<LateNews>());
        current.store(kept->back().get());
        return *kept->back();
    }
    // Holds the thread until the condition, or at most 20 s, so that a
    // test that goes wrong still ends.
    static void holdUntil(const std::function<bool()> &condition)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    static void line(const char *text)
    {
        if (!current.load())
            return;
        LateNews &late = of();
        const bool onWatch = std::this_thread::get_id() == late.watch.load();
        if (late.findWatch.load() && std::strstr(text, "JackSocketClientChannel::Init")) {
            late.watch.store(std::this_thread::get_id());
            late.findWatch.store(false);
        }
        if (!late.armed.load())
            return;
        if (!onWatch && std::strstr(text, "JackClient::Activate"))
            late.activated.store(true);
        if (!onWatch || !std::strstr(text, "JackClient::ClientNotify ref = "))
            return;
        if (std::strstr(text, late.goes.c_str())) {
            holdUntil([&late] { return late.activated.load(); });
        } else if (std::strstr(text, late.comes.c_str())) {
            const int before = late.carried->load();
            holdUntil([&late, before] { return late.carried->load() >= before + 5; });
            late.caughtUp.store(true);
        }
    }
};
std::atomic<LateNews *> LateNews::current = nullptr;

} // namespace

// A port counts as open only once the server's running graph carries its
// connection: a message sent at once after the output opens reaches the
// peer, and what the peer sends at once after the input opens reaches the
// editor. Before, the library's client could move the message into a port
// the graph did not connect yet, and it was lost though it was taken (seen
// most with the editor's core shared with busy loops). Every round opens the
// port anew; a message that has not arrived after many of the server's
// cycles (it runs synchronously: each waits for every client) never will.
TEST(OpenAndSend, TheFirstMessageAfterAPortOpensArrives)
{
    JackServer server;
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    Peer peer;
    ASSERT_TRUE(peer.open(QStringLiteral("vaz8-first")));

    const QString ours = JackServer::clientName(QStringLiteral("vaz8-opens"));
    const std::shared_ptr<JackServerWatch> watch = JackServer::slowWatch();
    std::unique_ptr<MidiPortLayer> layer = makeRtMidiPortLayer(ours, watch);
    std::atomic<int> taken = 0;
    layer->setReceiver([&taken](MidiInputRole, const QByteArray &bytes) {
        if (bytes == QByteArray(1, char(0xF8)))
            ++taken;
    });
    const int out = int(layer->outputNames().indexOf(peer.name("in")));
    const int in = int(layer->inputNames().indexOf(peer.name("out")));
    ASSERT_GE(out, 0);
    ASSERT_GE(in, 0);

    constexpr unsigned CyclesToArrive = 20;
    const struct {
        const char *what;
        int rounds;
        std::function<bool()> openAndSend;
        std::function<int()> arrived;
    } roles[] = {
        {"the output: sent at once after it opened", 200,
         [&] { return layer->openOutput(out) && layer->send(QByteArray(1, char(0xF8))); },
         [&] { return peer.received.load(); }},
        {"the input: the peer sends at once after it opened", 100,
         [&] {
             if (!layer->openInput(MidiInputRole::In, in))
                 return false;
             ++peer.toSend;
             return QTest::qWaitFor([&] { return peer.toSend.load() == 0; }, 45000);
         },
         [&] { return taken.load(); }},
    };
    for (const auto &role : roles) {
        SCOPED_TRACE(role.what);
        QStringList lost;
        for (int round = 0; round < role.rounds; ++round) {
            const int before = role.arrived();
            ASSERT_TRUE(role.openAndSend()) << "round " << round;
            const unsigned since = peer.cycles;
            // Beyond the server's client time-out (20 s): a server that
            // waited that long for a late client goes on after it.
            if (!QTest::qWaitFor(
                    [&] { return role.arrived() > before || peer.cycles - since >= CyclesToArrive; }, 45000))
                FAIL() << "the server ran no cycle for 45 s, round " << round;
            QCoreApplication::processEvents();
            if (role.arrived() == before)
                lost << QString::number(round);
        }
        EXPECT_TRUE(lost.isEmpty()) << lost.size() << " of " << role.rounds
                                    << " lost, rounds: " << lost.join(QLatin1Char(' ')).toStdString();
        layer->closeOutput();
        layer->closeInput(MidiInputRole::In);
    }
    layer.reset();
    // The library cancels a client's thread wherever it stands as the
    // client closes: the peer takes the news of our clients' going first.
    watch->running(ours.toStdString())->settleNews();
    peer.close();
}

// The server gives the number of a client that closed to the next that
// opens, and every client of the process lets go of the wake-up under that
// number as it hears of the closing: a client that heard of it only once a
// port of ours opened under that number took the port's wake-up from under
// its running cycle (the process crashed in the library's wait, or the
// library took the server for ended and freed every client). The watch,
// in no cycle, was never made to hear its news before a port opened (the
// server itself waits for those in its cycle as a client closes). Here the
// watch hears of the closing late, and of the port's client later still:
// the port opens only once it has heard of the closing, and what the port
// takes arrives.
TEST(OpenAndSend, APortOpensOnlyOnceEveryClientOfTheProcessHeardOfTheOneThatClosed)
{
    // Not on the terminal: a verbose server's clients say much.
    jack_set_info_function(&LateNews::line);
    JackServer server;
    server.runVerbose();
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    Peer peer;
    ASSERT_TRUE(peer.open(QStringLiteral("vaz8-hears")));

    const QString ours = JackServer::clientName(QStringLiteral("vaz8-opens-after"));
    const std::shared_ptr<JackServerWatch> watch = JackServer::slowWatch();
    // The watch's thread is the next to start.
    LateNews &late = LateNews::fresh();
    late.findWatch.store(true);
    jack_set_info_function(&LateNews::line);
    std::unique_ptr<MidiPortLayer> layer = makeRtMidiPortLayer(ours, watch);
    ASSERT_NE(late.watch.load(), std::thread::id());
    const JackServerWatch::Server *const running = watch->running(ours.toStdString());
    ASSERT_NE(running, nullptr);
    const int out = int(layer->outputNames().indexOf(peer.name("in")));
    ASSERT_GE(out, 0);

    // The client that goes has the lowest number free once it has gone.
    jack_client_t *goes = JackServer::openClient(QStringLiteral("vaz8-goes"));
    ASSERT_NE(goes, nullptr);
    late.goes = "name = " + std::string(jack_get_client_name(goes)) + " notify = 1";
    late.comes = "name = " + ours.toStdString() + " notify = 0";
    late.carried = &peer.received;
    late.armed.store(true);
    jack_client_close(goes);
    ASSERT_TRUE(layer->openOutput(out));

    // The port sends all along, until the watch has caught up and after.
    int after = 10;
    for (int i = 0; after > 0; ++i) {
        if (late.caughtUp.load())
            --after;
        ASSERT_TRUE(layer->send(QByteArray(1, char(0xF8)))) << "message " << i;
        ASSERT_TRUE(QTest::qWaitFor([&] { return peer.received.load() > i; }, 45000))
            << "message " << i << " never arrived";
    }
    EXPECT_FALSE(running->ended()) << "the library took the server for ended";
    late.armed.store(false);

    layer.reset();
    if (!running->ended())
        running->settleNews();
    peer.close();
}

// The wait for the running graph to carry a port's connection reads the
// server's shared state and asks the server nothing: a connection the graph
// never carries, on a server that hangs (stopped), is given up after the
// wait's bound and told, and the port does not count as open.
TEST(OpenAndSend, AConnectionTheGraphDoesNotCarryIsGivenUpAfterTheBound)
{
    JackServer server;
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    const QString ours = JackServer::clientName(QStringLiteral("vaz8-bound"));
    std::shared_ptr<JackServerWatch> watch = JackServer::slowWatch();
    JackServerWatch::Server *running = watch->running(ours.toStdString());
    ASSERT_NE(running, nullptr);
    jack_client_t *peer = JackServer::openClient(QStringLiteral("vaz8-bound-peer"));
    jack_client_t *client = JackServer::openClient(QStringLiteral("vaz8-bound"));
    ASSERT_TRUE(peer && client);
    ASSERT_NE(jack_port_register(peer, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0), nullptr);
    ASSERT_EQ(jack_activate(peer), 0);
    ASSERT_EQ(jack_activate(client), 0);
    const QString peerIn = QString::fromUtf8(jack_get_client_name(peer)) + QStringLiteral(":in");
    const QRegularExpression own(QStringLiteral("^%1(-\\d+)?:").arg(QRegularExpression::escape(ours)));

    // Connected: carried once the graph takes it in.
    const JackConnectionWait connected(running, own, QStringLiteral("out"));
    jack_port_t *out = jack_port_register(client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(QString(connected.opened()), QString::fromUtf8(jack_port_name(out)));
    ASSERT_EQ(jack_connect(client, jack_port_name(out), peerIn.toUtf8().constData()), 0);
    std::string why;
    EXPECT_TRUE(connected.carried(peerIn, why)) << why;

    // Never connected, and the server stopped.
    const JackConnectionWait unconnected(running, own, QStringLiteral("other"));
    ASSERT_NE(jack_port_register(client, "other", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0), nullptr);
    ASSERT_EQ(::kill(pid_t(server.processId()), SIGSTOP), 0);
    why.clear();
    const bool carried = unconnected.carried(peerIn, why);
    ::kill(pid_t(server.processId()), SIGCONT);
    EXPECT_FALSE(carried);
    EXPECT_EQ(why, "the JACK server did not connect it within 2 s");
    // The clients take the news the server held while it was stopped
    // before they close (see the test above).
    running->settleNews();
    jack_client_close(client);
    jack_client_close(peer);
}
