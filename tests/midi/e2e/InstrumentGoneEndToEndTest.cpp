#include "EditorOnLineOverJack.h"

#include "base/Dialogs.h"
#include "common/NoMidiSystem.h"
#include "editor/ui/TopFrame.h"
#include "model/ModelSend.h"
#include "model/ProgramActs.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Program.h"
#include "setup/ui/MIDI_IO.h"
#include "sysex/SysexSession.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "sysex/ZZZZZ.h"
#include "transfer/ui/writePRG.h"

#include <gtest/gtest-spi.h>

#include <QApplication>

#include <QLabel>
#include <functional>
#include <utility>

#include <signal.h>

using InstrumentGoneEndToEnd = EditorOnLineOverJack;

// Its ports removed: the top bar reads OFF-LINE, and Write Program and
// Transmit Current Program each say "Check connection." once and change
// nothing. Its ports back under their names: the editor finds them, with
// MIDI Setup still closed, and asks for the globals and the edit buffer.
TEST_F(InstrumentGoneEndToEnd, SendsSayCheckConnectionUntilTheInstrumentIsFoundAgain)
{
    const QList<QByteArray> before = editorCopy();
    simPorts.reset();
    // The watch looks at the output, as its timer would once a second,
    // until it finds the instrument's port gone.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            clock->runOutputLook();
            return topBar() == QLatin1String("OFF-LINE");
        },
        5000));
    MIDI_IO &setup = MIDI_IO::instance();
    EXPECT_EQ(setup.StatC->text(), QStringLiteral("Not Connected"));

    for (const char *command : {"EditWriteProgram", "MIDITransmitCurrentProgram"}) {
        boxes.clear();
        window->runCommand(QString::fromLatin1(command));
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Check connection.")}) << command;
        EXPECT_FALSE(ZUR_MIDI_Module::waitingForDump()) << command;
    }
    EXPECT_FALSE(writePRG::exists() && writePRG::made().isVisible());
    // A sound sent to an edit buffer, from a library or a layer's menu.
    QByteArray sound = ProgramSession::current().programEdit(0)->Data;
    sound[102] = char(sound[102] ^ 0x01);
    VAV_Program program;
    program.SetData(sound);
    const std::pair<const char *, std::function<void()>> sends[] = {
        {"a sound sent to the edit buffer", [&program] { ZZZZZ::Send_Edit_Program(program, true); }},
        {"a layer's sound sent to its edit buffer",
         [&program] { ProgramActs::Send_Edit_Program(ProgramSession::current(), 0, program, true); }},
    };
    for (const auto &[what, send] : sends) {
        boxes.clear();
        send();
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Check connection.")}) << what;
    }
    EXPECT_EQ(editorCopy(), before);

    ASSERT_TRUE(openSimulatedInstrument(sim, simPorts, [this](const QByteArray &b) {
        if (tap)
            tap(b);
    }));
    EXPECT_EQ(waitForSimulatedInstrumentPorts(server), std::make_pair(simOut, simIn));
    // The watch's next look finds the lists changed and opens the ports
    // anew by their names; the check armed by the sends that went nowhere
    // ends unanswered meanwhile, which leaves the new ports their look.
    // Once their connections have joined the server's graph, as the watch's
    // period lets them, that look asks the instrument who it is.
    ASSERT_TRUE(clock->runLook()) << "nothing looks";
    clock->runOnLineCheck();
    ASSERT_TRUE(server->waitForConnections({simOut, simIn}));
    ASSERT_TRUE(clock->runLook()) << "nothing looks again";
    ASSERT_TRUE(QTest::qWaitFor([this] { return topBar() == QLatin1String("ON-LINE"); }, 15000));
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            return sim->sysexIn.contains(SysexMessage::globalRequest()) &&
                   sim->sysexIn.contains(SysexMessage::programEditRequest());
        },
        5000));
    EXPECT_FALSE(setup.isVisible());
}

// Gone a moment ago, before the once-a-second look at the output came round:
// the system still takes the messages, so a write into the instrument's
// memory looks at the output afresh, says "Check connection." and stores
// nothing in the editor's bank, and the editor goes off line.
TEST_F(InstrumentGoneEndToEnd, AWriteJustAfterTheLossSaysCheckConnectionAndStoresNothing)
{
    const QList<QByteArray> before = editorCopy();
    simPorts.reset();
    boxes.clear();
    const ProgramSession &session = ProgramSession::current();
    ASSERT_TRUE(session.programEdit(0));
    // A sound unlike any in the bank: one that took its place would show.
    VAV_Program sound = *session.programEdit(0);
    sound.Data[102] = char(sound.Data[102] ^ 0x01);
    EXPECT_FALSE(ModelSend::Send_Write_Program(sound, 0, 5));
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Check connection.")});
    EXPECT_EQ(editorCopy(), before);
    EXPECT_FALSE(SysexSession::current().LINE_ON);
    EXPECT_TRUE(QTest::qWaitFor([this] { return topBar() == QLatin1String("OFF-LINE"); }, 5000));
}

// How the suites connect the instrument: an attempt whose editor found no
// MIDI system (a loaded server refused its client) is tried again, and the
// message that attempt left opens no box, which nothing here would close.
using ConnectingOverJack = EditorOverJack;

TEST_F(ConnectingOverJack, AnAttemptThatFoundNoMidiSystemIsTriedAgainAndOpensNoBox)
{
    disconnectInstrument();
    int made = 0;
    MIDI_Port_Module::setLayerFactory([&made]() -> std::unique_ptr<MidiPortLayer> {
        if (made++ == 0)
            return std::make_unique<NoMidiSystem>();
        return MIDI_Port_Module::makeSystemLayer(JackServer::clientName(QStringLiteral("VA-Z8 Editor")));
    });
    refusalsPlanted = 1;
    ASSERT_NO_FATAL_FAILURE(connectInstrument());
    EXPECT_EQ(made, 2);
    EXPECT_EQ(refusalsPlanted, 0);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    const QByteArray change("\xC0\x05", 2);
    ASSERT_TRUE(MIDI_Port_Module::MIDIActionOutPR(0xC0, 5));
    EXPECT_TRUE(receivedInTime(change));
}

// An attempt that connects but during which the editor told or asked the
// user anything fails the test that connects: the user would have seen that
// box over a working connection. Told or asked at once, or handed on to run
// after the event, also a step that hands on another.
TEST_F(ConnectingOverJack, AConnectionDuringWhichTheEditorToldOrAskedSomethingFailsItsTest)
{
    const std::function<void()> message = [] { Dialogs::message(QStringLiteral("Check connection.")); };
    const std::function<void()> question = [] { (void)Dialogs::confirm(QStringLiteral("Replace it?")); };
    const struct {
        const char *what;
        std::function<void()> ask;
        int turnsLater;
    } cases[] = {
        {"a message", message, 0},
        {"a question", question, 0},
        {"a question with No as its default",
         [] { (void)Dialogs::confirmDefaultNo(QStringLiteral("Give up the bank?")); }, 0},
        {"a choice", [] { (void)Dialogs::choose(QStringLiteral("Request again?"), true, true, false); }, 0},
        {"a save dialog",
         [] { (void)Dialogs::saveFile(QStringLiteral("Save Program"), QStringLiteral("*.x"), QString()); },
         0},
        {"an open dialog",
         [] { (void)Dialogs::openFile(QStringLiteral("Open Program"), QStringLiteral("*.x")); }, 0},
        {"a message after the event", message, 1},
        {"a message two steps later", message, 2},
        {"a question two steps later", question, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        disconnectInstrument();
        const std::function<void()> ask = c.ask;
        const int later = c.turnsLater;
        MIDI_Port_Module::setLayerFactory([ask, later]() -> std::unique_ptr<MidiPortLayer> {
            if (later == 0)
                ask();
            else if (later == 1)
                Dialogs::later(ask);
            else
                Dialogs::later([ask] { Dialogs::later(ask); });
            return MIDI_Port_Module::makeSystemLayer(JackServer::clientName(QStringLiteral("VA-Z8 Editor")));
        });
        EXPECT_NONFATAL_FAILURE(connectInstrument(), "but the editor told");
    }
}

// A server that stops running cycles as the editor's client asks in refuses
// that client: the failed attempt tells the hung server from one that runs,
// kills it and connects the instrument on a new one at the next attempt,
// long before the cycle watch would kill it, and without a second retry
// whose client would wait on the hung server until then.
TEST_F(ConnectingOverJack, AServerFoundHungWhileConnectingIsKilledAndStartedAnew)
{
    disconnectInstrument();
    const qint64 hung = server->processId();
    const int watchKills = server->killsByCycleWatch();
    bool stopped = false;
    MIDI_Port_Module::setLayerFactory([&stopped, hung]() -> std::unique_ptr<MidiPortLayer> {
        if (stopped)
            return MIDI_Port_Module::makeSystemLayer(JackServer::clientName(QStringLiteral("VA-Z8 Editor")));
        stopped = ::kill(pid_t(hung), SIGSTOP) == 0;
        // A cycle under way as the signal came may still end.
        EXPECT_TRUE(QTest::qWaitFor([] { return !server->cycling(500); }, 10000));
        return std::make_unique<NoMidiSystem>();
    });
    refusalsPlanted = 1;
    serverStoppedByTest = hung;
    ASSERT_NO_FATAL_FAILURE(connectInstrument());
    EXPECT_TRUE(stopped);
    EXPECT_EQ(attemptsMade, 2);
    EXPECT_EQ(server->killsByCycleWatch(), watchKills);
    EXPECT_NE(server->processId(), hung);
    const QByteArray change("\xC0\x07", 2);
    ASSERT_TRUE(MIDI_Port_Module::MIDIActionOutPR(0xC0, 7));
    EXPECT_TRUE(receivedInTime(change));
}
