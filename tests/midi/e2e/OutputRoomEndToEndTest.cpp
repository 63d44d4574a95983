#include "JackServer.h"

#include "midi/JackOutputRoom.h"
#include "midi/JackServerWatch.h"
#include "midi/MidiPortLayer.h"
#include "midi/RtMidiPortLayer.h"

#include <gtest/gtest.h>

#include <QTest>

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/thread.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sched.h>

// What a JACK MIDI port takes in one cycle, read off the installed JACK
// library: the room counts a message into the port as the library does, so
// that it never hands the MIDI library more than the port takes, and never
// refuses what it would take.
TEST(OutputRoom, ThePortTakesWhatTheRoomCounts)
{
    JackServer server;
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    jack_client_t *client = JackServer::openClient(QStringLiteral("vaz8-port"));
    ASSERT_NE(client, nullptr);
    jack_port_t *port = jack_port_register(client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    ASSERT_NE(port, nullptr);
    const size_t portBytes = jack_port_type_get_buffer_size(client, JACK_DEFAULT_MIDI_TYPE);
    ASSERT_GT(portBytes, JackOutputRoom::PortHeaderBytes);
    // The client is never activated: no cycle of its touches the buffer.
    void *buffer = jack_port_get_buffer(port, jack_get_buffer_size(client));
    ASSERT_NE(buffer, nullptr);
    for (size_t size : {size_t(1), size_t(2), size_t(3), size_t(4), size_t(5), size_t(300), size_t(4000)}) {
        SCOPED_TRACE(size);
        jack_midi_clear_buffer(buffer);
        size_t taken = 0;
        while (jack_midi_event_reserve(buffer, 0, size))
            ++taken;
        JackOutputRoom room(size_t(1) << 30, portBytes);
        room.see(0, 0);
        size_t counted = 0;
        while (room.fits(size)) {
            room.took(size);
            ++counted;
        }
        EXPECT_EQ(counted, taken);
    }
    jack_midi_clear_buffer(buffer);
    jack_client_close(client);
}

namespace
{

// The threads the JACK library makes for the clients of the process while
// recording, in the order made.
struct JackThreads {
    static inline std::mutex lock;
    static inline std::vector<pthread_t> made;
    static int create(pthread_t *thread, const pthread_attr_t *attributes, void *(*run)(void *), void *arg)
    {
        const int result = pthread_create(thread, attributes, run, arg);
        if (result == 0) {
            const std::lock_guard<std::mutex> held(lock);
            made.push_back(*thread);
        }
        return result;
    }
};

// A client of the test's that counts the clock bytes reaching its input
// and the events the port they come from dropped (JACK counts in the port's
// buffer what did not fit there).
struct Counter {
    jack_port_t *in = nullptr;
    std::atomic<int> clocks = 0;
    std::atomic<int> dropped = 0;
    std::atomic<unsigned> cycles = 0;

    static int process(jack_nframes_t frames, void *self)
    {
        auto *counter = static_cast<Counter *>(self);
        void *buffer = jack_port_get_buffer(counter->in, frames);
        const uint32_t events = jack_midi_get_event_count(buffer);
        for (uint32_t i = 0; i < events; ++i) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, buffer, i) == 0 && event.size == 1 && event.buffer[0] == 0xF8)
                ++counter->clocks;
        }
        counter->dropped += int(jack_midi_get_lost_event_count(buffer));
        ++counter->cycles;
        return 0;
    }
};

} // namespace

// On a server in JACK's default asynchronous mode, with the editor's
// client late (its process thread starved on a core a busy loop holds), the
// server's frame time moves on while the client runs no cycle: the output
// must count what the library's ring still holds by the ring, not by the
// cycles. Before, the room took two frame times for a cycle of the client:
// it handed the library more short messages than the port takes in one
// cycle, and the client's next cycle dropped the rest without a word though
// each was reported sent.
TEST(OutputRoom, OnAnAsynchronousServerWithTheClientLateNothingTakenIsDropped)
{
    JackServer server;
    server.runAsynchronously();
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    jack_client_t *peer = JackServer::openClient(QStringLiteral("vaz8-late"));
    ASSERT_NE(peer, nullptr);
    Counter counter;
    counter.in = jack_port_register(peer, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    ASSERT_NE(counter.in, nullptr);
    jack_set_process_callback(peer, &Counter::process, &counter);
    ASSERT_EQ(jack_activate(peer), 0);

    const QString ours = JackServer::clientName(QStringLiteral("vaz8-late-out"));
    const std::shared_ptr<JackServerWatch> watch = JackServer::slowWatch();
    std::unique_ptr<MidiPortLayer> layer = makeRtMidiPortLayer(ours, watch);
    const int out = int(
        layer->outputNames().indexOf(QString::fromUtf8(jack_get_client_name(peer)) + QStringLiteral(":in")));
    ASSERT_GE(out, 0);
    // The output's client makes its thread that takes the server's news,
    // then the one that runs its cycles.
    jack_set_thread_creator(&JackThreads::create);
    JackThreads::made.clear();
    const bool opened = layer->openOutput(out);
    jack_set_thread_creator(&pthread_create);
    ASSERT_TRUE(opened);
    ASSERT_EQ(JackThreads::made.size(), 2u);
    const pthread_t cycles = JackThreads::made.back();

    // The core the client's cycles run on, held by a busy loop: the client
    // gets it only when the loop leaves it.
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    int core = -1;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &allowed))
            core = c;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    ASSERT_EQ(pthread_setaffinity_np(cycles, sizeof one, &one), 0);
    const sched_param idle{};
    ASSERT_EQ(pthread_setschedparam(cycles, SCHED_IDLE, &idle), 0);
    std::atomic<bool> busy = true;
    std::thread loop([&busy, one] {
        (void)pthread_setaffinity_np(pthread_self(), sizeof one, &one);
        while (busy)
            ;
    });
    // A late client runs the cycles it missed one after another, and the
    // peer may read only the last of them: what the port dropped is also
    // looked for in the output port's own buffer, which keeps its count
    // until the client's next cycle, as long as the test runs.
    const char **feeding = jack_port_get_all_connections(peer, counter.in);
    ASSERT_TRUE(feeding && feeding[0]);
    const jack_port_t *output = jack_port_by_name(peer, feeding[0]);
    jack_free(feeding);
    ASSERT_NE(output, nullptr);
    std::atomic<bool> looking = true;
    std::atomic<uint32_t> droppedAtTheSource = 0;
    std::thread look([&] {
        const jack_nframes_t frames = jack_get_buffer_size(peer);
        while (looking)
            if (void *buffer = jack_port_get_buffer(const_cast<jack_port_t *>(output), frames))
                droppedAtTheSource =
                    std::max(droppedAtTheSource.load(), jack_midi_get_lost_event_count(buffer));
    });

    // Far more clock bytes than the port takes in one cycle, and less than
    // the ring holds, as fast as the output takes them.
    constexpr int Clocks = 3000;
    int taken = 0;
    for (int i = 0; i < Clocks; ++i)
        taken += layer->send(QByteArray(1, char(0xF8)));
    busy = false;
    loop.join();
    const sched_param normal{};
    (void)pthread_setschedparam(cycles, SCHED_OTHER, &normal);

    EXPECT_GT(taken, 0);
    // Everything taken has left the ring, and the peer has run since.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rtMidiOutputRing(*layer).holds == 0; }, 20000));
    const unsigned since = counter.cycles;
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.cycles - since >= 4; }, 20000));
    looking = false;
    look.join();
    EXPECT_EQ(counter.dropped.load(), 0) << "the port dropped what the output took";
    EXPECT_EQ(droppedAtTheSource.load(), 0u) << "the port dropped what the output took";
    // Arrivals are not the output's to promise here: a server that does not
    // wait for a late client lets it run its next cycle before the peer has
    // read its port, and what the port held is gone without a count (seen:
    // 2727 of 3000 with none dropped). A synchronous server delivers all
    // (EndToEnd.EveryMessageTheOutputTookReachesTheInstrument).
    EXPECT_LE(counter.clocks.load(), taken);
    layer.reset();
    // The library cancels a client's thread wherever it stands as the
    // client closes: the peer takes the news of our client's going first.
    watch->running(ours.toStdString())->settleNews();
    jack_deactivate(peer);
    jack_client_close(peer);
}
