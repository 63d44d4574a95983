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
#include <functional>
#include <memory>
#include <string>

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
    peer.client = JackServer::openClient(QStringLiteral("vaz8-first"));
    ASSERT_NE(peer.client, nullptr);
    peer.in = jack_port_register(peer.client, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    peer.out = jack_port_register(peer.client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    ASSERT_TRUE(peer.in && peer.out);
    jack_set_process_callback(peer.client, &Peer::process, &peer);
    ASSERT_EQ(jack_activate(peer.client), 0);

    const QString ours = JackServer::clientName(QStringLiteral("vaz8-opens"));
    const std::shared_ptr<JackServerWatch> watch = makeJackServerWatch();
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

// The wait for the running graph to carry a port's connection reads the
// server's shared state and asks the server nothing: a connection the graph
// never carries, on a server that hangs (stopped), is given up after the
// wait's bound and told, and the port does not count as open.
TEST(OpenAndSend, AConnectionTheGraphDoesNotCarryIsGivenUpAfterTheBound)
{
    JackServer server;
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    const QString ours = JackServer::clientName(QStringLiteral("vaz8-bound"));
    std::shared_ptr<JackServerWatch> watch = makeJackServerWatch();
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
