#include "JackDevice.h"
#include "ServerGoneOverJack.h"

#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "midi/MidiPortLayer.h"
#include "midi/MidiSession.h"
#include "midi/RtMidiPortLayer.h"
#include "setup/ConnectionWatch.h"
#include "setup/MIDISetup_Module.h"
#include "sysex/SysexSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <jack/jack.h>

#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

// Another program on the suite's server that takes every port the server
// has room for, in clients of its own that never join the cycle, and lets
// some of them go again.
class PortHog
{
  public:
    PortHog()
    {
        // The server also bounds the ports of one client: a client that
        // gets none means the server has room for no more.
        for (int c = 0; c < 64 && !full_; ++c) {
            jack_client_t *client = JackServer::openClient(QStringLiteral("vaz8-hog-%1").arg(c));
            if (!client)
                return;
            clients_.push_back(client);
            int taken = 0;
            while (taken < 100000) {
                const QByteArray port = "p" + QByteArray::number(taken);
                jack_port_t *held =
                    jack_port_register(client, port.constData(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
                if (!held)
                    break;
                ports_.emplace_back(client, held);
                ++taken;
            }
            full_ = taken == 0;
        }
    }
    // Its clients are never closed, as the editor's watch is not (see
    // JackServerWatch.h); without ports they cost the server nothing.
    ~PortHog()
    {
        letGo(ports_.size());
        for (jack_client_t *client : clients_)
            JackServer::keepUnclosed(client);
    }
    PortHog(const PortHog &) = delete;
    PortHog &operator=(const PortHog &) = delete;

    // Whether the server has room for no other port.
    bool full() const { return full_; }
    // The last `count` ports taken go.
    void letGo(size_t count)
    {
        for (; count > 0 && !ports_.empty(); --count) {
            jack_port_unregister(ports_.back().first, ports_.back().second);
            ports_.pop_back();
        }
    }

  private:
    std::vector<jack_client_t *> clients_;
    std::vector<std::pair<jack_client_t *, jack_port_t *>> ports_;
    bool full_ = false;
};

// The editor on line with the simulated instrument, as in
// ServerGoneEndToEnd, and what reaches its inputs as the MIDI library hands
// it over.
class ServerEndLink : public ServerGoneEndToEnd
{
  protected:
    // The instrument's answer to who it is, handed to the editor's input on
    // a thread of its own as the MIDI library's callback hands it over: on
    // its way to the GUI thread, which has not taken it yet.
    static void answerOnItsWay()
    {
        const QByteArray reply = QByteArray::fromHex("F07E7F06021058010000010CF7");
        std::vector<unsigned char> bytes(reply.begin(), reply.end());
        const RtMidiInputCallback input = rtMidiInputCallback(*MIDI_Port_Module::layer(), MidiInputRole::In);
        ASSERT_NE(input.call, nullptr);
        std::thread library([&] { input.call(0.0, &bytes, input.context); });
        library.join();
    }

    // Until the editor's layer has taken in its server's end, without
    // turning the event loop: what is on its way to the GUI thread stays
    // there.
    static bool endTakenInWithoutTheEventLoop()
    {
        QElapsedTimer waited;
        waited.start();
        while (!MIDI_Port_Module::SystemEnded()) {
            if (waited.elapsed() > 20000)
                return false;
            QThread::msleep(2);
        }
        return true;
    }

    // Until the editor lists the port among its inputs or outputs.
    static bool listedByTheEditor(const QString &port)
    {
        const MidiPorts &ports = MidiSession::current().ports;
        return QTest::qWaitFor(
            [&] {
                MIDI_Port_Module::GetDeviceNames();
                return ports.MIDIPORT_IN_NAME.contains(port) || ports.MIDIPORT_OUT_NAME.contains(port);
            },
            10000);
    }
};

// The server ends under the editor on line, and something takes its end in
// before the watch's look at the output comes round: the watch's own
// question whether it ended, or MIDI Setup's lists. The look takes the
// editor off line all the same, as when the output goes: the instrument
// behind a server that ended is not there, whatever order the news and the
// look come in.
TEST_F(ServerEndLink, TheLookTakesTheEditorOffLineWhateverTookTheServersEndInFirst)
{
    const struct {
        const char *first;
        std::function<void()> look;
    } firsts[] = {
        {"the watch's question whether the server ended", [] { MIDI_Port_Module::SystemEnded(); }},
        {"MIDI Setup's lists", [] { MIDISetup_Module::enumerate(); }},
    };
    for (const auto &first : firsts) {
        SCOPED_TRACE(first.first);
        stopServer();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                first.look();
                return MIDI_Port_Module::layer()->endedSeen();
            },
            20000));
        EXPECT_EQ(topBar(), QLatin1String("ON-LINE")) << "nothing looked at the output yet";
        EXPECT_TRUE(clock->runOutputLook());
        EXPECT_EQ(topBar(), QLatin1String("OFF-LINE"));
        EXPECT_FALSE(SysexSession::current().LINE_ON);
        ASSERT_NO_FATAL_FAILURE(serverAndInstrumentBack());
    }
}

// The instrument's answer is on its way to the editor, handed over by the
// MIDI library, as the port it came from goes: the user chooses another
// port for the instrument's input, or the server ends. It comes from a port
// the editor no longer reads and brings nothing on line, however late it is
// taken; the editor is on line again once the instrument answers on the
// ports it has.
TEST_F(ServerEndLink, AnAnswerOnItsWayFromAPortThatWentBringsNothingOnLine)
{
    auto keys = std::make_unique<JackDevice>(JackServer::clientName(QStringLiteral("Keys")));
    ASSERT_TRUE(keys->isOpen());
    ASSERT_TRUE(listedByTheEditor(keys->outputPortName()));
    const struct {
        const char *how;
        // The port goes, and the editor takes it in at a step of its own.
        std::function<void()> portGoes;
        std::function<void()> back;
    } ways[] = {
        {"another port chosen for the instrument's input",
         [&] {
             ConnectionWatch::current().chooseInput(keys->outputPortName());
             // The check the choice armed ends unanswered.
             EXPECT_TRUE(clock->runOnLineCheck());
         },
         [&] {
             sim->sysexIn.clear();
             ConnectionWatch::current().chooseInput(simOut);
             ASSERT_TRUE(server->waitForConnections({simOut, simIn}));
             MIDI_Module::Poll();
             // Ports chosen: once the instrument answers, the editor asks
             // for its sound, and is on line again when that comes.
             ASSERT_TRUE(askedForGlobalsAndEdit());
             ASSERT_TRUE(QTest::qWaitFor([] { return SysexSession::current().LINE_ON; }, 10000));
             ASSERT_TRUE(clock->runOnLineCheck());
             EXPECT_EQ(topBar(), QLatin1String("ON-LINE"));
         }},
        {"the server ended",
         [&] {
             stopServer();
             JackServer::letGo(keys);
             ASSERT_TRUE(endTakenInWithoutTheEventLoop());
             EXPECT_TRUE(clock->runOutputLook());
         },
         [this] { ASSERT_NO_FATAL_FAILURE(serverAndInstrumentBack()); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.how);
        ASSERT_EQ(topBar(), QLatin1String("ON-LINE"));
        ASSERT_NO_FATAL_FAILURE(answerOnItsWay());
        ASSERT_NO_FATAL_FAILURE(way.portGoes());
        QCoreApplication::processEvents();
        EXPECT_FALSE(SysexSession::current().LINE_ON);
        EXPECT_EQ(topBar(), QLatin1String("OFF-LINE"));
        ASSERT_NO_FATAL_FAILURE(way.back());
    }
}

// A controller keyboard chosen before the server ended comes back with it.
// The instrument answers first and the editor is on line before the
// keyboard's device is there again: while its port is not listed, the
// watch's looks open no client for it; once it is, the look at the output
// opens it, and its playing reaches the instrument again.
TEST_F(ServerEndLink, TheKeyboardsSavedPortIsOpenedOnceListedAfterTheServersReturn)
{
    const QString keysName = JackServer::clientName(QStringLiteral("Keys"));
    auto keys = std::make_unique<JackDevice>(keysName);
    ASSERT_TRUE(keys->isOpen());
    ASSERT_TRUE(listedByTheEditor(keys->outputPortName()));
    ASSERT_TRUE(MIDISetup_Module::chooseKeyboard(keys->outputPortName()));
    stopServer();
    JackServer::letGo(keys);
    ASSERT_NO_FATAL_FAILURE(offLineWithTheServerEnded());
    ASSERT_NO_FATAL_FAILURE(serverAndInstrumentBack());
    EXPECT_FALSE(MIDI_Port_Module::layer()->inputOpen(MidiInputRole::Kbd));
    {
        ClientsJoining joining;
        ASSERT_TRUE(joining.isOpen());
        for (int look = 1; look <= 3; ++look)
            ASSERT_TRUE(clock->runOutputLook()) << "look " << look;
        EXPECT_EQ(joining.until("vaz8-marker").join(QStringLiteral(", ")).toStdString(), "");
    }
    EXPECT_FALSE(MIDI_Port_Module::layer()->inputOpen(MidiInputRole::Kbd));

    keys = std::make_unique<JackDevice>(keysName);
    ASSERT_TRUE(keys->isOpen());
    EditorClients clients;
    ASSERT_TRUE(QTest::qWaitFor([&] { return clients.lists(keys->outputPortName()); }, 10000));
    ASSERT_TRUE(clock->runOutputLook());
    ASSERT_TRUE(MIDI_Port_Module::layer()->inputOpen(MidiInputRole::Kbd));
    EXPECT_EQ(MidiSession::current().ports.MIDI_KBD_STRING, keys->outputPortName());
    ASSERT_TRUE(server->waitForConnections({keys->outputPortName()}));
    received.clear();
    const QByteArray note = QByteArray::fromHex("903C40");
    keys->send(note);
    EXPECT_TRUE(receivedInTime(note));
    const EditorClients::Census playing = clients.take();
    EXPECT_EQ(playing.withPorts.size(), 3) << playing.text();
    EXPECT_EQ(playing.withoutPorts.size(), 1) << playing.text();
    MIDISetup_Module::keyboardOff();
}

// Another program holds every port the server has room for when it runs
// again: the instrument's ports are listed, but the editor cannot make its
// own to reach them. The watch tries them again at each look, as a port may
// come free; each try's client goes with it, and the terminal tells once of
// each port that did not open, not at every look. Once the other program
// lets ports go, the next look opens them and the editor is on line, with
// the clients of a start.
TEST_F(ServerEndLink, SavedPortsThatCannotOpenAreTriedAtEachLookQuietlyAndLeaveNoClient)
{
    StderrCapture terminal;
    ASSERT_TRUE(terminal.isCapturing());
    stopServer();
    ASSERT_NO_FATAL_FAILURE(offLineWithTheServerEnded());
    ASSERT_NO_FATAL_FAILURE(serverAndInstrumentRunAgain());
    std::optional<PortHog> hog(std::in_place);
    ASSERT_TRUE(hog->full()) << "the server kept room for another port";
    // The first look makes the layer anew on the server, and every look
    // tries the saved ports.
    for (int look = 1; look <= 5; ++look)
        ASSERT_TRUE(clock->runLook()) << "look " << look;
    EXPECT_EQ(topBar(), QLatin1String("OFF-LINE"));
    EXPECT_FALSE(MIDI_Port_Module::OutputReady());
    EditorClients clients;
    ASSERT_TRUE(clients.isOpen());
    const EditorClients::Census tried = clients.take();
    EXPECT_EQ(tried.withPorts.size(), 0) << tried.text();
    EXPECT_EQ(tried.withoutPorts.size(), 1) << "the watch alone: " << tried.text();
    const QStringList notOpened = terminal.lines().filter(QLatin1String("did not open"));
    EXPECT_EQ(notOpened.size(), 2) << notOpened.join(QLatin1Char('\n')).toStdString();

    hog->letGo(4);
    ASSERT_NO_FATAL_FAILURE(backOnLineByItself());
    hog.reset();
    terminal.stop();
    expectTold(terminal, {{"the JACK server has ended", 1}, {"the JACK server runs again", 1}});
    expectTheClientsOfAStart();
}
