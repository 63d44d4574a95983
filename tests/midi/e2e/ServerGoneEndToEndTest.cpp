#include "JackDevice.h"
#include "ServerGoneOverJack.h"

#include "base/Dialogs.h"
#include "editor/ui/TopFrame.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "midi/MidiSession.h"
#include "model/ModelEvents.h"
#include "model/ModelSend.h"
#include "model/ProgramActs.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Program.h"
#include "phantom/PhantomClass.h"
#include "setup/ConnectionWatch.h"
#include "setup/MIDISetup_Module.h"
#include "setup/ui/MIDI_IO.h"
#include "stacks/PATCH_Class.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "sysex/ZZZZZ.h"
#include "transfer/ui/WinSend.h"
#include "transfer/ui/WinStackSend.h"
#include "transfer/ui/writePRG.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>

#include <jack/jack.h>

#include <functional>
#include <iterator>
#include <memory>
#include <optional>

// The server ends while the editor is on line, and before the watch's look
// at the output comes round every command that would change a bank of the
// editor's copy is given: each says "Check connection." once and changes
// nothing (a Write Program that already asked for the edit buffer says it
// when its time-out comes, and opens no window). The watch then shows
// OFF-LINE. The server and the instrument started again under the same
// names: the editor finds them by itself, MIDI Setup closed, and asks for
// the globals and the edit buffer.
TEST_F(ServerGoneEndToEnd, EveryBankChangeSaysCheckConnectionAndTheEditorComesBackOnLine)
{
    const QList<QByteArray> before = editorCopy();
    ASSERT_NE(ProgramSession::current().programEdit(0), nullptr);
    // Sounds unlike any in the banks: one that took a slot would show.
    QByteArray sound = ProgramSession::current().programEdit(0)->Data;
    sound[102] = char(sound[102] ^ 0x01);
    const std::shared_ptr<PhantomClass> phantoms = std::make_shared<PhantomClass>();
    QByteArray phantomBank;
    for (int slot = 0; slot < 128; ++slot)
        phantomBank += sound;
    ASSERT_TRUE(phantoms->add_Bank(phantomBank, QStringLiteral("To dump")));
    stopServer();

    const struct {
        const char *command;
        std::function<void()> run;
    } commands[] = {
        {"Write Program (its request went)",
         [this] { window->runCommand(QStringLiteral("EditWriteProgram")); }},
        {"Write Program, a slot chosen",
         [&phantoms] {
             writePRG::showWrite(phantoms.get());
             writePRG &dialog = writePRG::made();
             dialog.WriteProg->Combo_BNK->selectRow(4);
             dialog.WriteProg->Combo_PRG->selectRow(99);
             QTest::mouseClick(dialog.oks, Qt::LeftButton);
             // It stays open, saying why; the user gives up.
             dialog.reject();
         }},
        {"Write Program (gone before)", [this] { window->runCommand(QStringLiteral("EditWriteProgram")); }},
        {"Transmit Program Bank",
         [this] { window->runCommand(QStringLiteral("TransmitBankTransmitCurrentBank")); }},
        {"a paste in the Bank Manager",
         [&sound] {
             WinSend::writePrograms(4, {3, 4, 5}, {sound, sound, sound}, QString(), QString());
         }},
        {"Dump to Bank", [&phantoms] { phantoms->menu_MIDIDumpBanktoBank(4); }},
        {"a sound sent to the edit buffer",
         [&sound] {
             VAV_Program program;
             program.SetData(sound);
             ZZZZZ::Send_Edit_Program(program, true);
         }},
        {"a layer's sound sent to its edit buffer",
         [&sound] {
             VAV_Program program;
             program.SetData(sound);
             ProgramActs::Send_Edit_Program(ProgramSession::current(), 0, program, true);
         }},
        {"a stack paste",
         [] {
             WinStackSend::EXE_Paste_Stacks_In_Bank(QString(), QString(), 3,
                                                    {PATCH_Class(PATCH_Class::InitialPatch())});
         }},
    };
    for (const auto &c : commands) {
        SCOPED_TRACE(c.command);
        boxes.clear();
        c.run();
        // A request that went waits for its dump, which cannot come: its
        // time-out comes round, after the on-line check the request armed
        // as it went.
        if (boxes.isEmpty() && ZUR_MIDI_Module::waitingForDump()) {
            EXPECT_TRUE(clock->runOnLineCheck());
            // The time-out comes a second or more after the request; the
            // JACK library's thread has told the editor of the server's end
            // long before, however busy the machine is here.
            ASSERT_TRUE(QTest::qWaitFor([] { return MIDI_Port_Module::SystemEnded(); }, 10000));
            ZUR_MIDI_Module::TimerED_Action();
        }
        // Said at once, or by the time-out of a request that went.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !boxes.isEmpty(); }, 10000));
        QApplication::processEvents();
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Check connection.")});
        EXPECT_FALSE(ZUR_MIDI_Module::waitingForDump());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_FALSE(writePRG::exists() && writePRG::made().isVisible()) << "no window to write from";
        EXPECT_EQ(editorCopy(), before);
    }

    clock->runOutputLook();
    ASSERT_TRUE(QTest::qWaitFor([this] { return topBar() == QLatin1String("OFF-LINE"); }, 5000));
    EXPECT_EQ(MIDI_IO::instance().StatC->text(), QStringLiteral("Not Connected"));

    ASSERT_NO_FATAL_FAILURE(serverAndInstrumentBack());
    EXPECT_FALSE(MIDI_IO::instance().isVisible());
    EXPECT_FALSE(MidiSession::current().endedLayers.empty()) << "the old clients were kept, unclosed";
}

// The server ends and a new one of the same name runs, with the instrument
// on it under the same port names, before the watch looks again: the
// output's port is listed as before, but the editor's clients are the old
// server's and reach nothing. The editor heard the end: it makes its layer
// anew and asks the instrument for its globals and edit buffer.
TEST_F(ServerGoneEndToEnd, AServerThatEndsAndRunsAgainBetweenTwoLooksIsReachedAnew)
{
    stopServer();
    ASSERT_NO_FATAL_FAILURE(serverAndInstrumentRunAgain());
    ASSERT_NO_FATAL_FAILURE(offLineWithTheServerEnded());
    ASSERT_NO_FATAL_FAILURE(backOnLineByItself());
    EXPECT_TRUE(askedForGlobalsAndEdit());
    EXPECT_EQ(topBar(), QLatin1String("ON-LINE"));
    EXPECT_FALSE(MidiSession::current().endedLayers.empty());
}

// The looks the editor takes at its output and at the server, once a second
// while it runs and before each send that changes the instrument's memory,
// and for a saved port that is not open yet, while it is off line, open no
// client of the server: a client that joins makes a busy server tell every
// other one, and it stalls.
TEST_F(ServerGoneEndToEnd, LookingAtTheOutputAndTheServerOpensNoClient)
{
    ClientsJoining clients;
    ASSERT_TRUE(clients.isOpen());
    for (int look = 0; look < 5; ++look) {
        EXPECT_FALSE(MIDISetup_Module::outputWent());
        EXPECT_FALSE(MIDI_Port_Module::SystemEnded());
        EXPECT_FALSE(MIDISetup_Module::DeviceList_Changed());
        EXPECT_TRUE(MIDI_Port_Module::CheckOutput());
    }
    EXPECT_EQ(topBar(), QLatin1String("ON-LINE"));
    // The instrument's input not open: the look lists the ports.
    MIDI_Port_Module::MIDI_IN_DEACTIVATE();
    for (int look = 0; look < 5; ++look)
        EXPECT_TRUE(MIDISetup_Module::savedPortCame());
    EXPECT_EQ(clients.until("vaz8-marker").join(QStringLiteral(", ")).toStdString(), "");
}

// Any number of Resets in MIDI Setup leaves the server the editor's clients
// of a start: the layer made anew finds the session's watch of the server.
// Each client has a port (the output, the instrument's input), but the
// watch, which is never activated; a keyboard port not chosen has no client,
// and one given up takes its client with it.
TEST_F(ServerGoneEndToEnd, ResetsLeaveTheClientsOfAStartAndNoneIsWithoutAPort)
{
    EditorClients clients;
    ASSERT_TRUE(clients.isOpen());
    const EditorClients::Census started = clients.take();
    EXPECT_EQ(started.withPorts.size(), 2) << started.text();
    for (const QString &portless : started.withoutPorts)
        EXPECT_TRUE(portless.contains(QLatin1String(" watch"))) << started.text();

    ConnectionWatch &watch = ConnectionWatch::current();
    QSignalSpy restarted(&watch, &ConnectionWatch::restarted);
    for (int reset = 1; reset <= 5; ++reset) {
        watch.restart();
        // The layer starts again a moment after its close.
        ASSERT_TRUE(clock->runRestart());
        ASSERT_TRUE(QTest::qWaitFor([&] { return restarted.size() == reset; }, 10000));
    }
    const EditorClients::Census reset = clients.take();
    EXPECT_EQ(reset.count(), started.count())
        << "started: " << started.text() << "\nafter 5 Resets: " << reset.text();
    EXPECT_EQ(reset.withPorts.size(), 2) << reset.text();
    EXPECT_EQ(reset.portless(), started.portless());
    // The search the last start armed comes round before the watch's look;
    // it finds none of the instrument's known names. Once the connections
    // have joined the server's graph, the look asks the instrument.
    clock->runSearch();
    ASSERT_TRUE(server->waitForConnections({simOut, simIn}));
    ASSERT_TRUE(clock->runLook());
    EXPECT_TRUE(QTest::qWaitFor([this] { return topBar() == QLatin1String("ON-LINE"); }, 20000));

    // A controller keyboard chosen, then given up.
    JackDevice keys(JackServer::clientName(QStringLiteral("Keys")));
    ASSERT_TRUE(keys.isOpen());
    MidiPorts &ports = MidiSession::current().ports;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            MIDI_Port_Module::GetDeviceNames();
            return ports.MIDIPORT_IN_NAME.contains(keys.outputPortName());
        },
        10000));
    ASSERT_TRUE(MIDISetup_Module::chooseKeyboard(keys.outputPortName()));
    const EditorClients::Census playing = clients.take();
    EXPECT_EQ(playing.withPorts.size(), 3) << playing.text();
    EXPECT_EQ(playing.portless(), started.portless());
    MIDISetup_Module::keyboardOff();
    const EditorClients::Census off = clients.take();
    EXPECT_EQ(off.withPorts.size(), 2) << off.text();
    EXPECT_EQ(off.count(), started.count());
}

// The server ends and runs again while the editor looks for it: the editor
// says once that it ended and once that it returned, and none of the JACK
// library's lines, nor RtMidi's, of each try to reach it reaches the
// terminal. The new server has the clients of a start: the watch, the
// output and the instrument's input; the old server's went with it.
TEST_F(ServerGoneEndToEnd, WhileTheServerIsDownTheEditorSaysOnlyThatItEndedAndThatItReturned)
{
    StderrCapture terminal;
    ASSERT_TRUE(terminal.isCapturing());
    stopServer();
    ASSERT_NO_FATAL_FAILURE(offLineWithTheServerEnded());
    // Several looks for a server that runs again, none finding one.
    for (int look = 1; look <= 4; ++look)
        ASSERT_TRUE(clock->runLook()) << "look " << look;
    EXPECT_EQ(topBar(), QLatin1String("OFF-LINE"));

    ASSERT_NO_FATAL_FAILURE(serverAndInstrumentBack());
    terminal.stop();

    expectTold(terminal, {{"the JACK server has ended", 1}, {"the JACK server runs again", 1}});
    expectTheClientsOfAStart();
}

// MIDI Setup › Reset pressed while no server runs: the new layer finds no
// MIDI system and says so. The look for a server that runs again goes on as
// after a server's end with no Reset, whether MIDI Setup stays open (its
// line then says why its lists are empty) or is closed: once the server and
// the instrument run again, the editor makes its layer anew by itself,
// opens the saved ports and goes on line, with the clients of a start. The
// terminal has, for each round, one line for the end, one for the Reset's
// layer that found no system, one for the return, and nothing of the JACK
// library's or RtMidi's tries.
TEST_F(ServerGoneEndToEnd, AResetWhileNoServerRunsIsFollowedByTheServersReturn)
{
    ConnectionWatch &watch = ConnectionWatch::current();
    MIDI_IO &setup = MIDI_IO::instance();
    const struct {
        const char *round;
        bool setupStaysOpen;
    } rounds[] = {{"MIDI Setup stays open", true}, {"MIDI Setup closed after the Reset", false}};
    for (const auto &round : rounds) {
        SCOPED_TRACE(round.round);
        boxes.clear();
        sim->sysexIn.clear();
        QSignalSpy answered(&ModelEvents::instance(), &ModelEvents::deviceStatusChanged);
        setup.show();
        setup.ActivateMe();
        // The window's look asked the instrument again: its answer is in
        // before the server goes (and with it those of the round before),
        // and the check the look armed has ended.
        ASSERT_TRUE(QTest::qWaitFor(
            [this, &answered] { return !answered.isEmpty() && topBar() == QLatin1String("ON-LINE"); },
            10000));
        ASSERT_TRUE(clock->runOnLineCheck());
        StderrCapture terminal;
        ASSERT_TRUE(terminal.isCapturing());
        stopServer();
        ASSERT_NO_FATAL_FAILURE(offLineWithTheServerEnded());

        QSignalSpy restarted(&watch, &ConnectionWatch::restarted);
        QTest::mouseClick(setup.butRST, Qt::LeftButton);
        // The layer starts again a moment after its close.
        ASSERT_TRUE(clock->runRestart());
        ASSERT_TRUE(QTest::qWaitFor([&] { return restarted.size() == 1 && !boxes.isEmpty(); }, 10000));
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Couldn't create a MIDI Client...")});
        EXPECT_FALSE(MIDI_Port_Module::MidiSystemFound());
        if (round.setupStaysOpen)
            EXPECT_EQ(setup.StatC->text(), QStringLiteral("Couldn't create a MIDI Client..."));
        else
            setup.close();
        // Several looks for a server that runs again, none finding one; the
        // search that start armed comes round before them, and the pause
        // after the Reset ends between them.
        EXPECT_TRUE(clock->runSearch());
        ASSERT_TRUE(clock->runLook()) << "nothing looks";
        EXPECT_TRUE(clock->runResetPause());
        for (int look = 2; look <= 3; ++look)
            ASSERT_TRUE(clock->runLook()) << "look " << look;
        EXPECT_EQ(topBar(), QLatin1String("OFF-LINE"));

        ASSERT_NO_FATAL_FAILURE(serverAndInstrumentBack());
        terminal.stop();
        EXPECT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
        if (round.setupStaysOpen)
            EXPECT_NE(setup.StatC->text(), QStringLiteral("Couldn't create a MIDI Client..."));

        expectTold(terminal, {{"the JACK server has ended", 1},
                              {"no MIDI system was found", 1},
                              {"the JACK server runs again", 1}});
        expectTheClientsOfAStart();
    }
}

// The editor's MIDI layer started while no server runs, as a run started
// before its server: the start says that it found no MIDI system, and the
// look for a server goes on as after a server's end. Once the server and
// the instrument run, the editor opens the saved ports and goes on line by
// itself, with the clients of a start. No server ran before in this run, so
// none is told to run again; nothing of the JACK library's tries is shown.
TEST_F(ServerGoneEndToEnd, AStartWhileNoServerRunsFindsTheServerOnceItRuns)
{
    StderrCapture terminal;
    ASSERT_TRUE(terminal.isCapturing());
    stopServer();
    ASSERT_NO_FATAL_FAILURE(startWhileNoServerRuns());
    // The watch looks for a server, several times, finding none.
    for (int look = 1; look <= 3; ++look)
        ASSERT_TRUE(clock->runLook()) << "look " << look;

    ASSERT_NO_FATAL_FAILURE(serverAndInstrumentBack());
    terminal.stop();
    EXPECT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();

    expectTold(terminal, {{"the JACK server has ended", 1},
                          {"no MIDI system was found", 1},
                          {"the JACK server runs again", 0}});
    expectTheClientsOfAStart();
}

// A controller keyboard that plays all the while on a device of the
// suite's server. It plays a note at each turn of the test's event loop, at
// most one a millisecond, as the instrument's sensing below sends: what it
// plays then never outruns what the editor takes in, however little of a
// processor the editor has, and the editor's input never falls behind for
// good. The JACK library's threads deliver it all the same.
class PlayingKeyboard
{
  public:
    explicit PlayingKeyboard(const QString &name) : device_(std::make_unique<JackDevice>(name))
    {
        if (!device_->isOpen())
            return;
        QObject::connect(&player_, &QTimer::timeout, [this] {
            device_->send(QByteArray("\x90\x3c\x40", 3));
            device_->send(QByteArray("\x80\x3c\x00", 3));
        });
        player_.start(1);
    }
    ~PlayingKeyboard() { stop(); }
    bool isOpen() const { return device_ && device_->isOpen(); }
    QString outputPortName() const { return device_->outputPortName(); }
    // It stops playing; on a server that has gone its client is let go
    // unclosed (see JackServer::letGo).
    void stop(bool serverGone = false)
    {
        player_.stop();
        if (serverGone)
            JackServer::letGo(device_);
    }

  private:
    std::unique_ptr<JackDevice> device_;
    QTimer player_;
};

// Port choices, Polls, Resets and the server's returns, many of them one
// after the other, while the instrument sends and a keyboard plays into the
// editor all the while, end with the editor on line and the clients of a
// start: every step opens and closes clients while others of the process
// take the news. VAZ8_PORT_STEPS gives a longer run.
TEST_F(ServerGoneEndToEnd, ManyPortChoicesPollsResetsAndServerReturnsWhileMidiFlows)
{
    const int steps =
        qEnvironmentVariableIsSet("VAZ8_PORT_STEPS") ? qEnvironmentVariableIntValue("VAZ8_PORT_STEPS") : 200;
    const QString keysName = JackServer::clientName(QStringLiteral("Keys"));
    std::optional<PlayingKeyboard> keys(std::in_place, keysName);
    ASSERT_TRUE(keys->isOpen());
    // The instrument's own traffic, as active sensing.
    QTimer sensing;
    QObject::connect(&sensing, &QTimer::timeout, [this] {
        if (simPorts)
            simPorts->send(QByteArray(1, char(0xFE)));
    });
    sensing.start(1);

    ConnectionWatch &watch = ConnectionWatch::current();
    QSignalSpy restarted(&watch, &ConnectionWatch::restarted);
    MidiPorts &ports = MidiSession::current().ports;
    // A port's name, once it is listed.
    const auto listed = [&ports](const QString &name) {
        (void)QTest::qWaitFor(
            [&] {
                MIDI_Port_Module::GetDeviceNames();
                return ports.MIDIPORT_IN_NAME.contains(name) || ports.MIDIPORT_OUT_NAME.contains(name);
            },
            10000);
        return name;
    };
    const struct {
        const char *step;
        std::function<void()> run;
    } cycle[] = {
        {"the keyboard chosen",
         [&] { EXPECT_TRUE(MIDISetup_Module::chooseKeyboard(listed(keys->outputPortName()))); }},
        {"the output chosen", [&] { EXPECT_TRUE(MIDISetup_Module::chooseOutput(listed(simIn))); }},
        {"a Poll", [] { MIDI_Module::Poll(); }},
        {"the keyboard given up", [] { MIDISetup_Module::keyboardOff(); }},
        {"the input chosen", [&] { EXPECT_TRUE(MIDISetup_Module::chooseInput(listed(simOut))); }},
        {"a Reset",
         [&] {
             const qsizetype before = restarted.size();
             watch.restart();
             ASSERT_TRUE(clock->runRestart());
             ASSERT_TRUE(QTest::qWaitFor([&] { return restarted.size() > before; }, 10000));
             // Reset may be used again.
             EXPECT_TRUE(clock->runResetPause());
         }},
    };
    constexpr int ServerReturnEvery = 50;
    for (int step = 1; step <= steps; ++step) {
        if (step % ServerReturnEvery == 0) {
            SCOPED_TRACE(QStringLiteral("step %1: the server's return").arg(step).toStdString());
            // On line as the server goes, whatever the steps before left:
            // one Poll brings the answer.
            MIDI_Module::Poll();
            ASSERT_TRUE(QTest::qWaitFor([this] { return topBar() == QLatin1String("ON-LINE"); }, 10000))
                << "the Poll brought no answer";
            keys->stop(true);
            stopServer();
            ASSERT_NO_FATAL_FAILURE(offLineWithTheServerEnded());
            ASSERT_NO_FATAL_FAILURE(serverAndInstrumentBack());
            keys.emplace(keysName);
            ASSERT_TRUE(keys->isOpen());
            continue;
        }
        const auto &c = cycle[step % std::size(cycle)];
        SCOPED_TRACE(QStringLiteral("step %1: %2").arg(step).arg(QLatin1String(c.step)).toStdString());
        ASSERT_NO_FATAL_FAILURE(c.run());
        QCoreApplication::processEvents();
    }
    sensing.stop();
    MIDISetup_Module::keyboardOff();
    MIDI_Module::Poll();
    EXPECT_TRUE(QTest::qWaitFor([this] { return topBar() == QLatin1String("ON-LINE"); }, 20000));
    expectTheClientsOfAStart();
}
