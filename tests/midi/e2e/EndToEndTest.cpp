#include "../sim/SimInstrument.h"
#include "InstrumentOverJack.h"
#include "JackServer.h"
#include "PlantedJackd.h"
#include "app/CoreWiring.h"
#include "common/BankEdits.h"

#include "base/Dialogs.h"
#include "library/Libraries.h"
#include "midi/JackOutputRoom.h"
#include "midi/JackServerWatch.h"
#include "midi/MIDISettings.h"
#include "midi/MIDITimerSet.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "midi/MidiPortLayer.h"
#include "midi/MidiSession.h"
#include "midi/RtMidiPortLayer.h"
#include "model/BankNames.h"
#include "model/Global_Module.h"
#include "model/Key_Piano_Module.h"
#include "model/ModelState.h"
#include "model/ModuleNew.h"
#include "model/ProgramSession.h"
#include "model/Stack_Module.h"
#include "model/SysexMessage.h"
#include "model/VAV_Program.h"
#include "model/Zov_2_Module.h"
#include "sysex/BankReceive.h"
#include "sysex/SysexClass.h"
#include "sysex/SysexHooks.h"
#include "sysex/SysexSession.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "sysex/ZZZZZ.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <RtMidi.h>
#include <jack/jack.h>

#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <thread>

#include <signal.h>
#include <unistd.h>

// The editor's real port layer against the simulated instrument, both as
// JACK clients of a private JACK server with the dummy driver.
class EndToEnd : public InstrumentOverJack
{
  protected:
    void SetUp() override
    {
        if (!startFresh())
            return;
        Stack_Module::make_STACK();
        // Arpeggiator, pan and modulation box per preset: edits go to one layer.
        for (int e : {Global_Module::ArpParams, Global_Module::VoicePanParam, Global_Module::BoxModParams})
            ProgramSession::current().MprV[size_t(e)]->xValue = 1;

        // The instrument: its own JACK ports, answering on the GUI thread;
        // the editor finds them by the names saved from an earlier run.
        timers = std::make_unique<MIDITimerSet>();
        ASSERT_NO_FATAL_FAILURE(connectInstrument());
        EXPECT_EQ(MidiSession::current().ports.MIDI_OUT_STRING, simIn);
    }

    void TearDown() override
    {
        disconnectInstrument();
        timers.reset();
        CoreWiring::joinFloors(libraries);
    }

    std::unique_ptr<MIDITimerSet> timers;

    // Runs the sends on a thread of their own while the suite's server runs
    // no cycle (stopped with SIGSTOP, every thread of it), and sets the
    // server going again once they are over, or after a minute if they
    // hold: false then. Nothing else touches the editor's layer meanwhile,
    // as no event is handled.
    static bool sentWhileTheServerIsStopped(const std::function<void()> &sends)
    {
        if (!server->hang()) {
            ADD_FAILURE() << "the server's threads did not all stop within a minute";
            return false;
        }
        std::atomic<bool> over = false;
        std::thread sender([&] {
            sends();
            over = true;
        });
        QElapsedTimer waited;
        waited.start();
        while (!over && waited.elapsed() < 60000)
            QThread::msleep(10);
        const bool returned = over;
        server->goOn();
        sender.join();
        return returned;
    }
};

// Every client with ports on the suite's server (the editor's and the
// instrument's) is named for this process, so that no client of a suite
// running beside it has its name.
TEST_F(EndToEnd, EveryClientOfTheSuiteIsNamedForItsProcess)
{
    const auto probe = JackServer::slowLayer(JackServer::clientName(QStringLiteral("vaz8-names")));
    const QStringList ports = probe->inputNames() + probe->outputNames();
    ASSERT_GE(ports.size(), 4) << ports.join(QStringLiteral(", ")).toStdString();
    const QString mark = JackServer::clientName(QString());
    for (const QString &port : ports) {
        const QString client = port.section(QLatin1Char(':'), 0, 0);
        if (client != QLatin1String("system"))
            EXPECT_TRUE(client.contains(mark)) << port.toStdString();
    }
}

TEST_F(EndToEnd, IdentityCheckPutsTheEditorOnLine)
{
    MIDI_Module::Poll();
    EXPECT_FALSE(SysexSession::current().LINE_ON);
    ASSERT_TRUE(QTest::qWaitFor([] { return SysexSession::current().LINE_ON; }, 5000));
    // The on-line check that Poll armed finds the instrument there.
    ZUR_MIDI_Module::TimerCjeckOnLine_Action();
    EXPECT_TRUE(SysexSession::current().LINE_ON);
    ASSERT_FALSE(sim->sysexIn.isEmpty());
    EXPECT_EQ(sim->sysexIn.front(), QByteArray::fromHex("F07E7F0601F7"));
}

TEST_F(EndToEnd, EditBufferRequestLoadsTheInstrumentsEditBuffer)
{
    ASSERT_NE(ProgramSession::current().programEdit(0)->Data, sim->editProgram[0]);
    ZUR_MIDI_Module::Dump_Request(SysexMessage::programEditRequest());
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return ProgramSession::current().programEdit(0)->Data == sim->editProgram[0]; }, 5000));
}

TEST_F(EndToEnd, ParameterEditsReachTheInstrumentsEditBuffer)
{
    ModuleNew::SendParamChange(1, 7, -1, 7, 99, true);
    ModuleNew::SendParamChange(1, 600, -1, 600, 77, true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return sim->nrpnIn.size() == 2; }, 5000));
    EXPECT_EQ(quint8(sim->editProgram[0][7]), 99);
    EXPECT_EQ(quint8(sim->editProgram[1][88]), 77);
    EXPECT_EQ(ProgramSession::current().programEdit(0)->byteAt(7), 99);
}

TEST_F(EndToEnd, ParameterTurnedOnTheInstrumentMovesTheEditBuffer)
{
    // The instrument's own NRPN output, as four single messages.
    for (const char *cc : {"B06300", "B06207", "B00600", "B02605"})
        simPorts->send(QByteArray::fromHex(cc));
    ASSERT_TRUE(
        QTest::qWaitFor([] { return ProgramSession::current().programEdit(0)->byteAt(7) == 5; }, 5000));
}

TEST_F(EndToEnd, BankReceivedSlotBySlotEqualsTheInstrumentsBank)
{
    const int bank = 2;
    // Every request is answered: the request-again question never comes.
    QStringList questions;
    Dialogs::Hooks &answers = Dialogs::hooks();
    answers.choose = [&](const QString &text, bool, bool, bool) {
        questions.append(text);
        return int(Dialogs::Cancel);
    };
    BankReceive receive;
    receive.HScroll1_ValueChanged(1);
    // The answers cross a real server: how long one takes on a busy machine
    // is not the editor's 1.2 s to judge here, so its time-out never comes
    // within the test's wait.
    receive.TimerREC.setInterval(std::numeric_limits<int>::max());
    receive.ShowREC(bank);
    ASSERT_TRUE(QTest::qWaitFor([&] { return receive.isFinished() || !questions.isEmpty(); }, 60000))
        << receive.status().toStdString();
    EXPECT_EQ(questions, QStringList()) << receive.status().toStdString();
    for (int slot = 0; slot < 128; ++slot)
        ASSERT_EQ(ProgramSession::current().programBanks()[bank][size_t(slot)]->Data,
                  sim->programs[bank][size_t(slot)])
            << "slot " << slot;
}

TEST_F(EndToEnd, BankSentAsGroupMessagesEqualsTheEditorsBankOnTheInstrument)
{
    const int bank = 4;
    for (int slot = 0; slot < 128; ++slot) {
        QByteArray image(512, '\0');
        for (int i = 0; i < 512; ++i)
            image[i] = char((i * 29 + slot * 7 + 5) & 0xFF);
        BankEdits::changeProgram(bank, size_t(slot), [&](VAV_Program &r) { r.SetData(image); });
    }
    ZZZZZ::Transmit_Program_Bank(bank, bank, false);
    const auto &collection = SysexSession::current().SysexC;
    ASSERT_TRUE(collection);
    ASSERT_EQ(collection->Count, 16);
    // One group per tick, as the transmit window paces them.
    for (qint64 i = 0; i < collection->Count; ++i) {
        const qsizetype before = sim->sysexIn.size();
        ZZZZZ::Send_Write_Group(i);
        ASSERT_TRUE(QTest::qWaitFor([&] { return sim->sysexIn.size() > before; }, 5000)) << "group " << i;
    }
    for (int slot = 0; slot < 128; ++slot)
        ASSERT_EQ(sim->programs[bank][size_t(slot)],
                  ProgramSession::current().programBanks()[bank][size_t(slot)]->Data)
            << "slot " << slot;
}

// A server that stops running its cycles for good (JACK can deadlock under
// load) is killed, so that its clients' calls fail instead of blocking the
// suite until CTest's time-out; stopping the process stands in for the
// deadlock.
TEST(JackServerWatch, AServerWhoseCyclesStopForGoodIsKilled)
{
    qputenv("VAZ8_JACK_STALL_SECONDS", "2");
    JackServer stalled;
    const bool started = stalled.start();
    qunsetenv("VAZ8_JACK_STALL_SECONDS");
    ASSERT_TRUE(started) << stalled.error().toStdString();
    ASSERT_EQ(::kill(pid_t(stalled.processId()), SIGSTOP), 0);
    EXPECT_TRUE(QTest::qWaitFor([&stalled] { return !stalled.running(); }, 60000));
}

// When the suite's server hangs it is killed (the test above). What held
// clients of it is let go, and the next connection, as the next test's
// set-up makes it, starts the server again and reaches the instrument: a
// hung server fails at most the test it hung in, and leaves no leak and no
// crash behind.
TEST_F(EndToEnd, AfterAHungServerIsKilledTheNextConnectionStartsItAgain)
{
    disconnectInstrument();
    server->stop();
    qputenv("VAZ8_JACK_STALL_SECONDS", "2");
    const bool started = server->start();
    qunsetenv("VAZ8_JACK_STALL_SECONDS");
    ASSERT_TRUE(started) << server->error().toStdString();
    ASSERT_NO_FATAL_FAILURE(connectInstrument());

    ASSERT_EQ(::kill(pid_t(server->processId()), SIGSTOP), 0);
    ASSERT_TRUE(QTest::qWaitFor([] { return !server->running(); }, 60000));

    ASSERT_NO_FATAL_FAILURE(connectInstrument());
    EXPECT_TRUE(server->running());
    ZUR_MIDI_Module::Dump_Request(SysexMessage::programEditRequest());
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return ProgramSession::current().programEdit(0)->Data == sim->editProgram[0]; }, 5000));
}

// A server that takes nothing in (one that hangs, or that ended before the
// editor saw it end) never holds the editor. The library's JACK output
// keeps what it is handed in a ring until the next cycle, and waits for
// room by spinning; here, once that ring is full, a message waits a short
// while for the server's next cycle and is refused, and the next ones at
// once. Once the server runs its cycles again, what is sent goes as before.
TEST_F(EndToEnd, AServerThatTakesNothingInNeverHoldsTheEditor)
{
    MidiPortLayer &layer = *MidiSession::current().layer;
    ASSERT_TRUE(layer.outputOpen());
    constexpr int Messages = 6000; // 42,000 bytes with their length words
    int sent = 0;
    int refused = 0;
    EXPECT_TRUE(sentWhileTheServerIsStopped([&] {
        for (int i = 0; i < Messages; ++i)
            ++(layer.send(QByteArray("\x90\x3c\x40", 3)) ? sent : refused);
    })) << "the sends held the editor while the server took nothing in";
    EXPECT_EQ(sent + refused, Messages);
    EXPECT_GT(refused, 0);
    // A cycle the server began before it stopped may still take what the
    // ring holds, once: the editor's client runs the cycles it was handed.
    EXPECT_LE(sent * 7, 2 * 16383) << "more was handed over than the output's ring holds, twice";
    // The refusals are the server's, not the connection's.
    EXPECT_TRUE(layer.takesNothingIn());

    // Cycling again, the server takes the editor's request to the
    // instrument.
    ASSERT_TRUE(server->cycling());
    const qsizetype asked = sim->sysexIn.count(SysexMessage::programEditRequest());
    ASSERT_TRUE(layer.send(SysexMessage::programEditRequest()));
    EXPECT_FALSE(layer.takesNothingIn());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return sim->sysexIn.count(SysexMessage::programEditRequest()) > asked; }, 20000));
}

// Every message the output took reaches the instrument, however many came
// while the server ran no cycle. The port takes fewer short messages in a
// cycle than the library's ring holds, and the library drops what does not
// fit without a word: here the request after a burst of clock bytes would
// be lost though it was taken. A message that finds no room waits a short
// while and is refused instead, and says so.
TEST_F(EndToEnd, EveryMessageTheOutputTookReachesTheInstrument)
{
    MidiPortLayer &layer = *MidiSession::current().layer;
    ASSERT_TRUE(layer.outputOpen());
    std::atomic<int> clocks = 0;
    std::atomic<int> requests = 0;
    const QByteArray request = SysexMessage::programEditRequest();
    tap = [&](const QByteArray &b) {
        if (b == request)
            ++requests;
        else if (b == QByteArray(1, char(0xF8)))
            ++clocks;
    };
    constexpr int Clocks = 3000; // 15,000 bytes in the ring: less than it holds
    int clocksTaken = 0;
    bool requestTaken = false;
    EXPECT_TRUE(sentWhileTheServerIsStopped([&] {
        for (int i = 0; i < Clocks; ++i)
            clocksTaken += layer.send(QByteArray(1, char(0xF8)));
        requestTaken = layer.send(request);
    }));
    ASSERT_TRUE(server->cycling());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return clocks == clocksTaken && requests == int(requestTaken); }, 20000))
        << clocks << " of " << clocksTaken << " clock bytes taken arrived; the request was "
        << (requestTaken ? "taken" : "refused") << ", " << requests << " arrived";
    // The stall is over once the server runs its cycles again.
    const int before = requests;
    ASSERT_TRUE(layer.send(request));
    EXPECT_TRUE(QTest::qWaitFor([&] { return requests > before; }, 20000));
    tap = {};
}

// The output's room counts with the installed library's ring: what it
// takes when empty is read off the ring, and each message takes its bytes
// and a length word there. Handed over while the server runs no cycle, what
// the ring holds grows by that much with each message (a cycle the server
// began before it stopped may take the ring's bytes out once).
TEST_F(EndToEnd, TheOutputsRingTakesEachMessageAsTheRoomCountsIt)
{
    MidiPortLayer &layer = *MidiSession::current().layer;
    ASSERT_TRUE(layer.outputOpen());
    EXPECT_EQ(std::string(RtMidi::getVersion()), std::string(RTMIDI_VERSION))
        << "the library installed is not the one the editor was built with";
    EXPECT_GT(rtMidiOutputRing(layer).room, size_t(16000));
    // A message of ten bytes no program takes (the non-commercial ID).
    const QByteArray message = QByteArray::fromHex("F07D01020304050607F7");
    std::vector<size_t> holds;
    EXPECT_TRUE(sentWhileTheServerIsStopped([&] {
        holds.push_back(rtMidiOutputRing(layer).holds);
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(layer.send(message));
            holds.push_back(rtMidiOutputRing(layer).holds);
        }
    }));
    int asCounted = 0;
    for (size_t i = 1; i < holds.size(); ++i)
        asCounted += holds[i] - holds[i - 1] == size_t(message.size()) + JackOutputRoom::LengthBytes;
    EXPECT_GE(asCounted, 3) << "the ring held " << ::testing::PrintToString(holds);
    ASSERT_TRUE(server->cycling());
}

// A server that shuts this process's clients out (it does so when it goes,
// and to every client of a process it gives up on under load) is at once
// no longer taken as running, though no event has told the process object
// yet: the next connection starts a new server instead of opening clients
// on the old one.
TEST(JackServerWatch, AServerThatShutsTheClientsOutIsNoLongerRunning)
{
    JackServer server;
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    ASSERT_EQ(::kill(pid_t(server.processId()), SIGTERM), 0);
    QElapsedTimer clock;
    clock.start();
    // No event is handled here: only JACK's own notice can end the wait.
    while (server.running() && clock.elapsed() < 60000)
        QThread::msleep(10);
    EXPECT_FALSE(server.running());
}

namespace
{

// Holds the JACK library's threads where they tell of a server's end: once
// armed, a line of the library on any thread but the editor's (the main one
// and the one its calls that ask the server run on) and the one let through
// keeps its thread there until the library cancels the thread, as it does
// when it frees the thread's client.
struct LibraryLinesHeld {
    static inline std::atomic<bool> armed = false;
    static inline std::atomic<std::thread::id> passes;
    static inline std::thread::id main;
    static inline std::thread::id calls;
    static inline void (*told)(const char *) = nullptr;
    static void line(const char *text)
    {
        const std::thread::id self = std::this_thread::get_id();
        if (armed && self != main && self != calls && self != passes.load())
            for (;;)
                ::pause();
        told(text);
    }
};

void noteThread(const char *, int, void *seen)
{
    static_cast<std::atomic<std::thread::id> *>(seen)->store(std::this_thread::get_id());
}

// The peer's thread stays here too once it has told the end: the library
// cancels its threads wherever they stand as it frees their clients, and
// one cancelled on its way out (freeing what it held) would leave the
// address checker's allocator locked for the rest of the process.
void noteEnd(jack_status_t, const char *, void *ended)
{
    static_cast<std::atomic<bool> *>(ended)->store(true);
    for (;;)
        ::pause();
}

} // namespace

// The JACK library frees every client of the process at the next one it
// opens once the thread of any one of them has heard its server end, though
// the watch's own thread has not heard it yet. Here the peer's thread hears
// the end and the others are held; the layer then opens an input, as a
// look does: the opening frees every client and fails. The watch takes its
// server for ended, so that nothing more is asked of the freed clients, and
// once a server runs again the next look finds it. Before, the layer asked
// the watch's freed client to settle its news, and the editor crashed
// inside the library.
TEST(JackServerWatch, TheClientsTheLibraryFreedAtAnOpeningCountAsEnded)
{
    JackServer server;
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    const QString clientName = JackServer::clientName(QStringLiteral("vaz8-freed"));
    std::shared_ptr<JackServerWatch> watch = JackServer::slowWatch();
    std::unique_ptr<MidiPortLayer> layer = makeRtMidiPortLayer(clientName, watch);
    JackServerWatch::Server *first = watch->running(clientName.toStdString());
    ASSERT_NE(first, nullptr);

    // A peer whose thread is the first to hear the end: its ports are what
    // the layer opens.
    jack_client_t *peer = JackServer::openClient(QStringLiteral("vaz8-peer"));
    ASSERT_NE(peer, nullptr);
    std::atomic<std::thread::id> peerThread;
    std::atomic<bool> peerHeardTheEnd = false;
    jack_set_client_registration_callback(peer, &noteThread, &peerThread);
    jack_on_info_shutdown(peer, &noteEnd, &peerHeardTheEnd);
    ASSERT_NE(jack_port_register(peer, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0), nullptr);
    ASSERT_NE(jack_port_register(peer, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0), nullptr);
    ASSERT_EQ(jack_activate(peer), 0);
    const QString peerName = QString::fromUtf8(jack_get_client_name(peer));
    const qsizetype out = layer->outputNames().indexOf(peerName + QStringLiteral(":in"));
    const qsizetype in = layer->inputNames().indexOf(peerName + QStringLiteral(":out"));
    ASSERT_GE(out, 0);
    ASSERT_GE(in, 0);
    // The output's client registers: the peer's thread is told.
    ASSERT_TRUE(layer->openOutput(int(out)));
    ASSERT_TRUE(QTest::qWaitFor([&peerThread] { return peerThread.load() != std::thread::id(); }, 20000));

    LibraryLinesHeld::main = std::this_thread::get_id();
    auto callsThread = std::make_shared<std::thread::id>();
    ASSERT_TRUE(watch->calls().call<std::thread::id>(
        callsThread, [](std::thread::id &id) { id = std::this_thread::get_id(); }));
    LibraryLinesHeld::calls = *callsThread;
    LibraryLinesHeld::passes = peerThread.load();
    LibraryLinesHeld::told = jack_error_callback;
    jack_set_error_function(&LibraryLinesHeld::line);
    LibraryLinesHeld::armed = true;
    server.killAsHung();
    QElapsedTimer clock;
    clock.start();
    while (!peerHeardTheEnd && clock.elapsed() < 60000)
        QThread::msleep(5);
    ASSERT_TRUE(peerHeardTheEnd);
    EXPECT_FALSE(first->ended()) << "the watch's thread was to be held before it heard the end";

    EXPECT_FALSE(layer->openInput(MidiInputRole::In, int(in)));
    LibraryLinesHeld::armed = false;
    jack_set_error_function(LibraryLinesHeld::told);
    server.lostClientsToTheLibrary();
    JackServer::keepUnclosed(peer);
    EXPECT_TRUE(first->ended());
    EXPECT_TRUE(first->ports(false).isEmpty());
    EXPECT_TRUE(layer->systemEnded());
    EXPECT_FALSE(layer->outputOpen());
    EXPECT_FALSE(layer->send(QByteArray(1, char(0xF8))));
    EXPECT_TRUE(layer->outputNames().isEmpty());
    JackServer::letGo(layer);

    // A server runs again: the next look watches it, and a layer opens a
    // port there and sends.
    server.stop();
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    jack_client_t *next = JackServer::openClient(QStringLiteral("vaz8-next"));
    ASSERT_NE(next, nullptr);
    ASSERT_NE(jack_port_register(next, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0), nullptr);
    ASSERT_EQ(jack_activate(next), 0);
    JackServerWatch::Server *again = watch->running(clientName.toStdString());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);
    EXPECT_FALSE(again->ended());
    layer = makeRtMidiPortLayer(clientName, watch);
    const qsizetype nextIndex =
        layer->outputNames().indexOf(QString::fromUtf8(jack_get_client_name(next)) + QStringLiteral(":in"));
    ASSERT_GE(nextIndex, 0);
    EXPECT_TRUE(layer->openOutput(int(nextIndex)));
    EXPECT_TRUE(layer->send(QByteArray(1, char(0xF8))));
    layer.reset();
    jack_deactivate(next);
    jack_client_close(next);
}

// A start that failed (a busy machine, a registry left full) leaves the
// suite without a server: the next test's set-up starts it again instead of
// failing at once with the old start's report, and a start that fails is
// made once more, counted for the suite.
TEST_F(EndToEnd, ASuiteWhoseServerDidNotStartStartsItAgainOnceAndCountsIt)
{
    disconnectInstrument();
    // A jackd that fails as many starts as one start of the server makes.
    PlantedJackd failing(QStringLiteral("n=$(cat \"$0.count\" 2>/dev/null || echo 0)\n"
                                        "echo $((n + 1)) > \"$0.count\"\n"
                                        "[ \"$n\" -ge 3 ] || { echo \"a start planted to fail\"; exit 1; }\n"
                                        "exec \"$REAL\" \"$@\""));
    ASSERT_TRUE(failing.isPlanted());
    server->stop();
    // As a start that failed leaves the suite.
    serverStarted = false;
    const int retries = retriesInSuite();
    JackSuite::SetUp();
    failing.putBack();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(server->running());
    EXPECT_EQ(retriesInSuite(), retries + 1);
    takeBackPlantedRetry();

    ASSERT_NO_FATAL_FAILURE(connectInstrument());
    ZUR_MIDI_Module::Dump_Request(SysexMessage::programEditRequest());
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return ProgramSession::current().programEdit(0)->Data == sim->editProgram[0]; }, 5000));
}
