#include "ServerGoneOverJack.h"
#include "WatchTimeline.h"
#include "WireMark.h"

#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "midi/MidiPortLayer.h"
#include "midi/RtMidiPortLayer.h"
#include "model/ModelEvents.h"
#include "setup/ConnectionWatch.h"

#include <QSignalSpy>

#include <algorithm>
#include <functional>
#include <vector>

// The server and the instrument gone under the editor on line, as in
// ServerGoneEndToEnd; when the server runs again, the instrument's two ports
// come some time after it, each made by a client of its own (named as the
// editor saved them, so that either may come first).
class ServerReturnEndToEnd : public ServerGoneEndToEnd
{
  protected:
    void TearDown() override
    {
        if (server->running())
            simInput.reset();
        else
            JackServer::letGo(simInput);
        ServerGoneEndToEnd::TearDown();
    }

    // One of the instrument's ports: its MIDI OUT (what the editor reads)
    // or its MIDI IN, where what reaches it goes to the tap first. Made, it
    // is listed by the server.
    void makeInstrumentPort(bool midiOut, const EditorClients &census)
    {
        const QString &saved = midiOut ? simOut : simIn;
        std::unique_ptr<MidiPortLayer> &ports = midiOut ? simPorts : simInput;
        ports = JackServer::slowLayer(saved.section(QLatin1Char(':'), 0, 0));
        const QString port = saved.section(QLatin1Char(':'), 1);
        if (midiOut) {
            ASSERT_TRUE(ports->openVirtualOutput(port));
        } else {
            ports->setReceiver([this](MidiInputRole, const QByteArray &b) {
                if (tap)
                    tap(b);
                sim->receive(b);
            });
            ASSERT_TRUE(ports->openVirtualInput(MidiInputRole::In, port));
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return census.lists(saved); }, 10000)) << saved.toStdString();
    }

    // The server and the instrument stopped; the instrument answers through
    // whichever of its ports is made later.
    void stopServerAndInstrument()
    {
        stopServer();
        JackServer::letGo(simInput);
        sim->sysexIn.clear();
        sim->transmit = [this](const QByteArray &m) {
            if (simPorts)
                simPorts->send(m);
        };
    }

    // The instrument's MIDI IN when its ports are made one at a time.
    std::unique_ptr<MidiPortLayer> simInput;
};

// However the editor came to wait for a server (its server ended, MIDI
// Setup › Reset was pressed while none ran, or the editor started before
// its server), once the server runs the editor finds the instrument's
// ports by itself, whenever they come after the server: together or one
// after the other, from 0 to 3 s. The editor keeps its own time (the look
// at the lists every 1.5 s, the search a second after the layer is made
// anew, the look at the output every second, the on-line check two seconds
// after a request), and the ports come at their times among its steps. It
// goes on line and asks the instrument what it holds; the terminal has the
// server's end and return once each, and the server has the editor's
// clients of a start, none without a port.
TEST_F(ServerReturnEndToEnd, TheInstrumentsPortsAreFoundWhenEverTheyComeAfterTheServer)
{
    // The first look after the server runs comes 0.1 s after it, before any
    // port is there; the look at the output 0.35 s after. No port comes at
    // the same time as one of the editor's steps.
    constexpr qint64 FirstLook = 100;
    constexpr qint64 FirstOutputLook = 350;
    struct Gap {
        qint64 midiOut; // ms after the server
        qint64 midiIn;
    };
    std::vector<Gap> everyGap;
    for (qint64 both = 0; both <= 3000; both += 250)
        everyGap.push_back({both, both});
    // One after the other, either first: the first there as the layer is
    // made anew or after it, the other before the search, between the
    // search and the second look, or after that.
    const std::vector<Gap> oneAfterTheOther = {{0, 500},  {0, 1250}, {250, 1350}, {500, 2500},
                                               {0, 3000}, {750, 0},  {1250, 0},   {3000, 750}};
    everyGap.insert(everyGap.end(), oneAfterTheOther.begin(), oneAfterTheOther.end());
    // Before and after the search and the second look, together and apart.
    const std::vector<Gap> someGaps = {{0, 0}, {500, 500}, {2000, 2000}, {0, 500}, {750, 0}, {3000, 750}};

    const struct {
        const char *way;
        std::vector<Gap> gaps;
        // After the server stopped, until the editor waits for a server.
        std::function<void()> wait;
        // Whether a server ran earlier in the editor's run, so that its
        // return is told.
        bool returnTold;
    } ways[] = {
        {"the server ended", everyGap, [] {}, true},
        {"a Reset while no server runs", someGaps,
         [this] {
             ConnectionWatch &watch = ConnectionWatch::current();
             QSignalSpy restarted(&watch, &ConnectionWatch::restarted);
             boxes.clear();
             watch.restart();
             ASSERT_TRUE(clock->runRestart());
             ASSERT_TRUE(QTest::qWaitFor([&] { return !restarted.isEmpty() && !boxes.isEmpty(); }, 10000));
             EXPECT_EQ(boxes, QStringList{QStringLiteral("Couldn't create a MIDI Client...")});
             EXPECT_TRUE(clock->runSearch());
             EXPECT_TRUE(clock->runResetPause());
         },
         true},
        {"a start before the server", someGaps, [this] { ASSERT_NO_FATAL_FAILURE(startWhileNoServerRuns()); },
         false},
    };

    for (const auto &way : ways)
        for (const Gap &gap : way.gaps) {
            SCOPED_TRACE(QStringLiteral("%1; MIDI OUT %2 ms, MIDI IN %3 ms after the server")
                             .arg(QLatin1String(way.way))
                             .arg(gap.midiOut)
                             .arg(gap.midiIn)
                             .toStdString());
            StderrCapture terminal;
            ASSERT_TRUE(terminal.isCapturing());
            stopServerAndInstrument();
            ASSERT_NO_FATAL_FAILURE(offLineWithTheServerEnded());
            ASSERT_NO_FATAL_FAILURE(way.wait());
            ASSERT_TRUE(clock->runLook()) << "nothing looks while no server runs";
            ASSERT_TRUE(restartServer()) << server->error().toStdString();
            EditorClients census;
            ASSERT_TRUE(census.isOpen());

            WatchTimeline timeline(*clock, ConnectionWatch::current(), FirstLook, FirstOutputLook);
            timeline.at(gap.midiOut, "the instrument's MIDI OUT", [&] { makeInstrumentPort(true, census); });
            timeline.at(gap.midiIn, "the instrument's MIDI IN", [&] { makeInstrumentPort(false, census); });
            // Between two steps of the editor, the connections of the ports
            // it opened join the server's graph; a request it sent over
            // joined connections reaches the instrument, and the answer
            // comes back.
            const auto identityRequests = [this] {
                return sim->sysexIn.count(QByteArray::fromHex("F07E7F0601F7"));
            };
            bool inputJoined = false;
            qsizetype asked = 0;
            const auto before = [&] {
                const MidiPortLayer *layer = MIDI_Port_Module::layer();
                QStringList open;
                if (MIDI_Port_Module::OutputReady())
                    open << simIn;
                inputJoined = layer && layer->inputOpen(MidiInputRole::In);
                if (inputJoined)
                    open << simOut;
                if (!open.isEmpty())
                    ASSERT_TRUE(server->waitForConnections(open));
                asked = identityRequests();
            };
            const auto after = [&] {
                if (!MIDI_Port_Module::OutputReady() || !editorOutputReached(*sim))
                    return;
                if (inputJoined && identityRequests() > asked)
                    EXPECT_TRUE(
                        QTest::qWaitFor([this] { return topBar() == QLatin1String("ON-LINE"); }, 10000));
            };
            const qint64 last = std::max(gap.midiOut, gap.midiIn);
            if (!timeline.runUntil(
                    last + 5 * ConnectionWatch::ListsPeriod,
                    [this] { return topBar() == QLatin1String("ON-LINE"); }, before, after)) {
                // The next gap starts from here as well.
                ADD_FAILURE() << "not on line; the editor's steps:\n" << timeline.taken();
                continue;
            }
            EXPECT_TRUE(askedForGlobalsAndEdit());
            terminal.stop();
            expectTold(terminal, {{"the JACK server has ended", 1},
                                  {"the JACK server runs again", way.returnTold ? 1 : 0}});
            expectTheClientsOfAStart();
            // The instrument's dumps are in before its server goes again:
            // once the answer to a later request is, as a port keeps the
            // order of its messages. A dump that came in late would show
            // ON-LINE.
            QSignalSpy answered(&ModelEvents::instance(), &ModelEvents::deviceStatusChanged);
            MIDI_Module::Poll();
            ASSERT_TRUE(QTest::qWaitFor([&answered] { return !answered.isEmpty(); }, 10000));
            ASSERT_TRUE(clock->runOnLineCheck());
        }
}
