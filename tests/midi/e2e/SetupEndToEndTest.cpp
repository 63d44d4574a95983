#include "../sim/SimInstrument.h"
#include "JackDevice.h"
#include "JackSuite.h"
#include "WatchClock.h"

#include "app/CoreWiring.h"
#include "base/Dialogs.h"
#include "base/ui/SingleWindow.h"
#include "common/NoMidiSystem.h"
#include "library/Libraries.h"
#include "lists/ui/MidiListClass.h"
#include "midi/MIDISettings.h"
#include "midi/MIDITimerSet.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "midi/RtMidiPortLayer.h"
#include "model/BankNames.h"
#include "model/Global_Module.h"
#include "model/Key_Piano_Module.h"
#include "model/ModelHooks.h"
#include "model/ModelState.h"
#include "model/ProgramSession.h"
#include "model/Stack_Module.h"
#include "model/SysexMessage.h"
#include "model/Zov_2_Module.h"
#include "setup/ConnectionWatch.h"
#include "setup/Preferences.h"
#include "setup/ui/Glob_Con.h"
#include "setup/ui/MIDI_IO.h"
#include "setup/ui/SetupWiring.h"
#include "sysex/SysexHooks.h"
#include "sysex/SysexSession.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "widgets/ui/Graph_Module.h"
#include "widgets/ui/MChannelClass.h"
#include <QVector>
#include <optional>

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <signal.h>

// A new user's first run: no ports saved yet. The simulated instrument shows
// itself over a private JACK server as the instrument does, one device with
// the ports "VA-Z8:kbd/knob" and "VA-Z8:sound"; the editor's MIDI Setup
// window and global settings panel are driven through their controls.
class SetupEndToEnd : public JackSuite
{
  protected:
    Libraries libraries;
    void SetUp() override
    {
        JackSuite::SetUp();
        if (HasFatalFailure())
            return;
        CoreWiring::joinFloors(libraries);
        ModelState::startUp();
        Stack_Module::make_STACK();
        Graph_Module::MakeGrayBack();
        Preferences::current().Pref_Control[0] = 1;

        MIDISettings::setFilePathForTests(dir.filePath(QStringLiteral("cwkdsivaz8.ini")));
        installSetup();
        timers = std::make_unique<MIDITimerSet>();
        ASSERT_NO_FATAL_FAILURE(
            connectWithRetries({[this](QString &why) { return startOnTheInstrument(why); },
                                [this] { letGoOfGoneServer(); }, [this] { dropAttempt(); }}));
    }

    void TearDown() override
    {
        SingleWindows::destroyAll();
        if (server && !server->running())
            letGoOfGoneServer();
        MidiSession::current().layer.reset();
        timers.reset();
        device.reset();
        MIDISettings::setFilePathForTests(QString());
        ModelHooks::hooks().popup = nullptr;
        CoreWiring::joinFloors(libraries);
    }

    // The instrument switched on, then the editor's MIDI layer started with
    // nothing saved: no port is opened.
    bool startOnTheInstrument(QString &why)
    {
        // Its client's name is taken only once the one before has gone.
        device.reset();
        sim = std::make_unique<SimInstrument>();
        device = std::make_unique<JackDevice>(QStringLiteral("VA-Z8"));
        if (!device->isOpen()) {
            why = QStringLiteral("the instrument's client did not open");
            return false;
        }
        device->receiver = [this](const QByteArray &b) { sim->receive(b); };
        sim->transmit = [this](const QByteArray &m) { device->send(m); };
        MIDI_Port_Module::Initialize_MIDI();
        const MidiPorts &ports = MidiSession::current().ports;
        if (ports.MIDI_OUT_NUMBER != -1 || ports.MIDI_IN_NUMBER != -1) {
            why = QStringLiteral("nothing was saved, yet the editor opened ports");
            return false;
        }
        return true;
    }

    // The clients on a server that hung or died are kept, unclosed.
    void letGoOfGoneServer()
    {
        JackServer::letGo(device);
        JackServer::letGo(MidiSession::current().layer);
    }

    // The next attempt is a new user's first run again: the ports an attempt
    // chose, in the run and in the file they were saved to, go with it.
    void dropAttempt()
    {
        SingleWindows::destroyAll();
        MidiSession::current().layer.reset();
        MidiSession::current().ports = MidiPorts{};
        QFile::remove(dir.filePath(QStringLiteral("cwkdsivaz8.ini")));
        device.reset();
        sim.reset();
        instrumentStarted = false;
    }

    // The user opens MIDI Setup and picks the instrument in both lists. An
    // attempt that fails starts the instrument and the MIDI layer anew (on
    // a new server, when the old one hung or died).
    void choosePortsInTheWindow()
    {
        connectWithRetries({[this](QString &why) {
                                if (!instrumentStarted && !startOnTheInstrument(why))
                                    return false;
                                instrumentStarted = true;
                                return choosePorts(why);
                            },
                            [this] { letGoOfGoneServer(); }, [this] { dropAttempt(); }});
    }

    bool choosePorts(QString &why)
    {
        MIDI_IO &w = MIDI_IO::instance();
        w.show();
        w.ActivateMe();
        const int out = int(w.CB_OUT->PortName.indexOf(device->inputPortName()));
        const int in = int(w.CB_IN->PortName.indexOf(device->outputPortName()));
        if (out < 0 || in < 0) {
            why = QStringLiteral("MIDI Setup does not list the instrument's ports");
            return false;
        }
        w.CB_OUT->selectRow(out);
        w.CB_IN->selectRow(in);
        // A check sent before the connections joined JACK's graph is lost
        // on the way; the user then presses "Poll".
        if (!server->waitForConnections({device->outputPortName(), device->inputPortName()})) {
            why = QStringLiteral("the connections did not join the server's graph");
            return false;
        }
        if (!QTest::qWaitFor([] { return SysexSession::current().LINE_ON; }, 500))
            w.Gtt->click();
        if (!QTest::qWaitFor([] { return SysexSession::current().LINE_ON; }, 5000)) {
            why = QStringLiteral("the editor did not go on line");
            return false;
        }
        return true;
    }

    QTemporaryDir dir;
    std::unique_ptr<SimInstrument> sim;
    std::unique_ptr<JackDevice> device;
    std::unique_ptr<MIDITimerSet> timers;
    // Whether the instrument and the MIDI layer of the current attempt run.
    bool instrumentStarted = true;
};

TEST_F(SetupEndToEnd, PortsChosenInTheWindowPutTheEditorOnLineAndAreSaved)
{
    ASSERT_NO_FATAL_FAILURE(choosePortsInTheWindow());
    MIDI_IO &w = MIDI_IO::instance();
    EXPECT_EQ(MidiSession::current().ports.MIDI_OUT_STRING, device->inputPortName());
    EXPECT_EQ(MidiSession::current().ports.MIDI_IN_STRING, device->outputPortName());
    EXPECT_TRUE(w.StatC->text().startsWith(QStringLiteral(" VA-Z8 :  OS version: 1.12")) ||
                w.StatC->text() == QStringLiteral("RERADUZO:  VA-Z8 ON-LINE"))
        << w.StatC->text().toStdString();
    // The main window's on-line check confirms it; the open window keeps the
    // instrument's kind and version once it has answered with them.
    ASSERT_TRUE(QTest::qWaitFor([&w] { return w.StatC->text().startsWith(QLatin1Char(' ')); }, 5000));
    ZUR_MIDI_Module::TimerCjeckOnLine_Action();
    EXPECT_EQ(w.StatC->text(), QStringLiteral(" VA-Z8 :  OS version: 1.12"));

    // Quitting closes the MIDI layer, which keeps the chosen ports by name.
    MIDI_Port_Module::KillMIDI();
    QFile f(dir.filePath(QStringLiteral("cwkdsivaz8.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines.at(3), device->outputPortName());
    EXPECT_EQ(lines.at(5), device->inputPortName());
}

TEST_F(SetupEndToEnd, SearchFindsTheInstrumentByItsPortNames)
{
    // Armed by the start of the MIDI layer, a second after it; the test owns
    // the clock and runs it now.
    WatchClock clock(ConnectionWatch::current());
    ASSERT_TRUE(clock.runSearch());
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return MidiSession::current().ports.MIDI_OUT_STRING == device->inputPortName(); }, 5000));
    EXPECT_EQ(MidiSession::current().ports.MIDI_IN_STRING, device->outputPortName());
    ASSERT_TRUE(server->waitForConnections({device->outputPortName(), device->inputPortName()}));
    if (!QTest::qWaitFor([] { return SysexSession::current().LINE_ON; }, 500))
        MIDI_Module::Poll();
    ASSERT_TRUE(QTest::qWaitFor([] { return SysexSession::current().LINE_ON; }, 5000));
    EXPECT_TRUE(sim->sysexIn.contains(QByteArray::fromHex("F07E7F0601F7")));
    // Found and answering: the editor asks for the instrument's sound.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            return sim->sysexIn.contains(SysexMessage::globalRequest()) &&
                   sim->sysexIn.contains(SysexMessage::programEditRequest());
        },
        5000));
}

TEST_F(SetupEndToEnd, GlobalViewShowsTheInstrumentsGlobalsAndSendsEdits)
{
    ASSERT_NO_FATAL_FAILURE(choosePortsInTheWindow());
    // On line, the editor asks for the globals on its own. The values are set
    // once that ask has been answered: the answer that carries them is then
    // the last global dump on the way, and no older one can land after the
    // edits below and put the old values back.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return sim->sysexIn.contains(SysexMessage::globalRequest()); }, 5000));
    sim->globals[0] = 17;  // Tune Note +5
    sim->globals[2] = 3;   // MIDI Channel 3
    sim->globals[10] = 2;  // Arp Clock: Clock Input
    sim->globals[14] = 40; // Alt. Tunings: Emp Tibetan

    // Opening the global view asks for the global dump.
    Glob_Con &panel = Glob_Con::instance();
    panel.show();
    ZUR_MIDI_Module::Dump_Request(SysexMessage::globalRequest());
    ASSERT_TRUE(QTest::qWaitFor([] { return ProgramSession::current().MAIN_PAR[14] == 40; }, 5000));
    EXPECT_EQ(ProgramSession::current().MprV[0]->xCaption, QStringLiteral("5"));
    EXPECT_EQ(ProgramSession::current().MprV[2]->xCaption, QStringLiteral("Channel 3"));
    EXPECT_EQ(ProgramSession::current().MprV[10]->xCaption, QStringLiteral("Clock Input"));
    EXPECT_EQ(ProgramSession::current().MprV[14]->xCaption, QStringLiteral("41. Emp Tibetan"));
    EXPECT_EQ(ProgramSession::current().MIDI_CH, 2);
    EXPECT_EQ(MIDI_IO::instance().MChannel->Cap, QStringLiteral("Channel 3"));

    // A wheel step on "Arp Clock" (440, 318) and a choice from the value
    // menu of "Alt. Tunings" (720, 30) reach the instrument as global NRPNs.
    QMouseEvent move(QEvent::MouseMove, QPointF(480, 325), panel.mapToGlobal(QPointF(480, 325)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&panel, &move);
    QWheelEvent wheel(QPointF(480, 325), panel.mapToGlobal(QPointF(480, 325)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&panel, &wheel);
    ModelHooks::hooks().popup = [](const QVector<ModelHooks::MenuItem> &, std::optional<qint64>,
                                   std::optional<qint64>) -> std::optional<int> { return 50; };
    QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(760, 38));
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(760, 38));
    EXPECT_EQ(ProgramSession::current().MprV[10]->xValue, 3);
    EXPECT_EQ(ProgramSession::current().MprV[14]->xValue, 50);
    ASSERT_TRUE(QTest::qWaitFor([this] { return sim->nrpnIn.size() >= 2; }, 5000)) << sim->nrpnIn.size();
    EXPECT_EQ(sim->nrpnIn.at(sim->nrpnIn.size() - 2), std::make_pair(1289, 3));
    EXPECT_EQ(sim->nrpnIn.back(), std::make_pair(1293, 50));
    EXPECT_EQ(sim->globals[10], 3);
    EXPECT_EQ(sim->globals[14], 50);
    EXPECT_EQ(ProgramSession::current().MprV[14]->xCaption, QStringLiteral("51. Indian Hindustan"));
}

// The editor's own ports (each of its inputs and outputs is a JACK client
// under its name) are never offered: choosing one would loop the editor onto
// itself. The instrument's ports keep their places in the lists.
TEST_F(SetupEndToEnd, TheEditorsOwnPortsAreNeverOffered)
{
    ASSERT_NO_FATAL_FAILURE(choosePortsInTheWindow());
    MIDI_IO &w = MIDI_IO::instance();
    w.ActivateMe();
    const QStringList offered = w.CB_OUT->PortName + w.CB_IN->PortName + w.CB_KB->PortName;
    for (const QString &name : offered)
        EXPECT_FALSE(name.startsWith(QStringLiteral("VA-Z8 Editor"))) << name.toStdString();
    EXPECT_TRUE(w.CB_OUT->PortName.contains(device->inputPortName()));
    EXPECT_TRUE(w.CB_IN->PortName.contains(device->outputPortName()));
    // The ports chosen are still the instrument's, and it still answers.
    EXPECT_EQ(MidiSession::current().ports.MIDI_OUT_STRING, device->inputPortName());
    EXPECT_EQ(MidiSession::current().ports.MIDI_IN_STRING, device->outputPortName());
}

// The instrument is switched off and on again while the editor runs: the
// check of the next unanswered request says OFF-LINE, and "Poll" finds the
// instrument's new ports by their names, puts the editor back on line and
// asks for the instrument's globals and edit buffer.
TEST_F(SetupEndToEnd, AnInstrumentSwitchedOffAndOnIsFoundAgainByPoll)
{
    ASSERT_NO_FATAL_FAILURE(choosePortsInTheWindow());
    device.reset();
    ZUR_MIDI_Module::BUFFER_REQUEST();
    ZUR_MIDI_Module::TimerCjeckOnLine_Action();
    EXPECT_FALSE(SysexSession::current().LINE_ON);

    sim = std::make_unique<SimInstrument>();
    device = std::make_unique<JackDevice>(QStringLiteral("VA-Z8"));
    ASSERT_TRUE(device->isOpen());
    device->receiver = [this](const QByteArray &b) { sim->receive(b); };
    sim->transmit = [this](const QByteArray &m) { device->send(m); };

    MIDI_IO &w = MIDI_IO::instance();
    w.Gtt->click();
    ASSERT_TRUE(server->waitForConnections({device->outputPortName(), device->inputPortName()}));
    if (!QTest::qWaitFor([] { return SysexSession::current().LINE_ON; }, 500))
        w.Gtt->click();
    ASSERT_TRUE(QTest::qWaitFor([] { return SysexSession::current().LINE_ON; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            return sim->sysexIn.contains(SysexMessage::globalRequest()) &&
                   sim->sysexIn.contains(SysexMessage::programEditRequest());
        },
        5000));
}

// The suite's server hangs as the editor's MIDI layer starts while the user
// is choosing the ports: the attempt tells the hung server from one that
// runs, kills it, and the next attempt chooses the ports on a new server,
// as every end-to-end suite connects.
TEST_F(SetupEndToEnd, AServerFoundHungWhileThePortsAreChosenIsKilledAndStartedAnew)
{
    const qint64 hung = server->processId();
    const auto stopped = std::make_shared<bool>(false);
    MIDI_Port_Module::setLayerFactory([stopped, hung]() -> std::unique_ptr<MidiPortLayer> {
        if (*stopped)
            return MIDI_Port_Module::makeSystemLayer(JackServer::clientName(QStringLiteral("VA-Z8 Editor")));
        *stopped = ::kill(pid_t(hung), SIGSTOP) == 0;
        // A cycle under way as the signal came may still end.
        EXPECT_TRUE(QTest::qWaitFor([] { return !server->cycling(500); }, 10000));
        return std::make_unique<NoMidiSystem>();
    });
    // The layer is started anew as the ports are chosen (as "Reset" does).
    dropAttempt();
    refusalsPlanted = 1;
    serverStoppedByTest = hung;
    ASSERT_NO_FATAL_FAILURE(choosePortsInTheWindow());
    EXPECT_TRUE(*stopped);
    // The planted refusal, then the hung server; an attempt on the new server
    // that a busy machine makes fail too is the harness's counted retry.
    EXPECT_GE(attemptsMade, 2);
    EXPECT_NE(server->processId(), hung);
    EXPECT_EQ(MidiSession::current().ports.MIDI_OUT_STRING, device->inputPortName());
}

// An attempt that chose the ports and saved them, then failed (its server
// hung as it went on line), leaves the next attempt a new user's first run.
TEST_F(SetupEndToEnd, AnAttemptDroppedAfterItsPortsWereSavedLeavesAFirstRun)
{
    ASSERT_NO_FATAL_FAILURE(choosePortsInTheWindow());
    MIDI_Port_Module::KillMIDI();
    ASSERT_TRUE(QFile::exists(dir.filePath(QStringLiteral("cwkdsivaz8.ini"))));
    dropAttempt();
    QString why;
    EXPECT_TRUE(startOnTheInstrument(why)) << why.toStdString();
}
