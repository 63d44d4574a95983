#include "ServerGoneOverJack.h"
#include "SimOverJack.h"
#include "app/StartUp.h"
#include "app/ui/App.h"
#include "app/ui/Wiring.h"
#include "common/BankEdits.h"
#include "common/ChildTest.h"

#include "base/Dialogs.h"
#include "base/Miscellenous.h"
#include "base/PrefStore_Module.h"
#include "editor/ui/EditX.h"
#include "library/Default_Load_Save_Module.h"
#include "midi/JackServerWatch.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "midi/MidiSession.h"
#include "model/BundleData.h"
#include "model/VAV_Program.h"
#include "setup/ConnectionWatch.h"
#include "setup/MIDISetup_Module.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <jack/jack.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <ostream>
#include <thread>

#include <signal.h>

namespace
{

// Longer than any act takes with the server answering or refused; an act
// still running after it waits on the server for as long as it hangs.
constexpr int HeldMs = 20000;

// What an act is done with: the instrument's MIDI IN as the editor lists it
// among its outputs, and a controller keyboard's port.
struct ActPorts {
    QString instrumentIn;
    QString keyboard;
};

struct HungAct {
    const char *name;
    void (*act)(const ActPorts &ports);
    // The user is told that the server does not answer.
    bool told;
    // The instrument's output still counts as open afterwards.
    bool outputStaysOpen;
    // The editor's MIDI layer is still there afterwards.
    bool layerStays = true;
};

const HungAct hungActs[] = {
    {"closing the output", [](const ActPorts &) { MIDI_Port_Module::MIDI_OUT_DEACTIVATE(); }, false, false},
    {"choosing the output in MIDI Setup",
     [](const ActPorts &p) { ConnectionWatch::current().chooseOutput(p.instrumentIn); }, true, false},
    {"choosing a keyboard's port", [](const ActPorts &p) { MIDISetup_Module::chooseKeyboard(p.keyboard); },
     true, true},
    {"listing the ports", [](const ActPorts &) { MIDISetup_Module::enumerate(); }, false, true},
    {"a Reset",
     [](const ActPorts &) {
         MIDISetup_Module::closeLayer();
         MIDISetup_Module::startLayer();
     },
     true, false},
    {"a Poll", [](const ActPorts &) { MIDI_Module::Poll(); }, false, true},
    {"the quit, answered Yes", [](const ActPorts &) { Miscellenous::QuitApp(); }, false, false, false},
};

void PrintTo(const HungAct &act, std::ostream *os)
{
    *os << act.name;
}

// The editor on line with the simulated instrument and a controller
// keyboard's port listed beside it; every question is answered Yes.
class ServerHangsEndToEnd : public EditorOnLineOverJack, public ::testing::WithParamInterface<HungAct>
{
  protected:
    void SetUp() override
    {
        EditorOnLineOverJack::SetUp();
        if (HasFatalFailure())
            return;
        Dialogs::hooks().confirm = [](const QString &) { return true; };
        // A port of a client that is never activated is listed all the same.
        keyboard_ = JackServer::openClient(QStringLiteral("vaz8-keys"));
        ASSERT_NE(keyboard_, nullptr);
        jack_port_t *port =
            jack_port_register(keyboard_, "keys", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        ASSERT_NE(port, nullptr);
        ports_ = {simIn, QString::fromUtf8(jack_port_name(port))};
    }

    void TearDown() override
    {
        // Never left hung for the next test, whatever failed.
        if (hung_)
            server->goOn();
        // As the editor's watch, never closed (JackServerWatch.h).
        JackServer::keepUnclosed(keyboard_);
        EditorOnLineOverJack::TearDown();
    }

    BoundedCalls &calls() { return MidiSession::current().serverWatch->calls(); }

    // Runs the act on the GUI thread, as the user's command runs, while the
    // suite's server hangs. A thread of the test's sets the server going
    // when the act has not returned within HeldMs: false then.
    bool returnedWhileTheServerHangs(const std::function<void()> &act, qint64 &tookMs)
    {
        std::mutex mutex;
        std::condition_variable wake;
        bool over = false;
        bool setGoing = false;
        std::thread watchdog([&] {
            std::unique_lock<std::mutex> hold(mutex);
            if (!wake.wait_for(hold, std::chrono::milliseconds(HeldMs), [&] { return over; })) {
                setGoing = true;
                server->goOn();
            }
        });
        QElapsedTimer took;
        took.start();
        act();
        tookMs = took.elapsed();
        {
            std::lock_guard<std::mutex> hold(mutex);
            over = true;
        }
        wake.notify_all();
        watchdog.join();
        if (setGoing)
            hung_ = false;
        return !setGoing;
    }

    ActPorts ports_;
    bool hung_ = false;

  private:
    jack_client_t *keyboard_ = nullptr;
};

} // namespace

// A JACK server that hangs (a stopped one stands in for one dead-locked)
// answers no request. Every act of the user's that reaches the MIDI system
// returns within the bound of the calls that ask the server, the server
// still hanging: a call that passes it is left to run on, its port counts as
// not open, and the calls after it are refused at once. A port chosen is
// told, and the quit ends. Once the server goes on, what was left to run
// ends and lets its clients go: the editor keeps no client but its watch's
// without a port, and a port chosen opens again.
TEST_P(ServerHangsEndToEnd, EveryActReturnsWhileTheServerHangs)
{
    const HungAct &act = GetParam();
    boxes.clear();
    ASSERT_TRUE(server->hang()) << "the server's threads did not all stop";
    hung_ = true;
    serverStoppedByTest = server->processId();
    // The bound is the editor's to choose; a short one keeps the test short.
    calls().setLimitMs(500);

    qint64 tookMs = 0;
    const bool returned = returnedWhileTheServerHangs([&] { act.act(ports_); }, tookMs);
    ASSERT_TRUE(returned) << act.name << " held the editor until the server went on, " << HeldMs << " ms";
    EXPECT_TRUE(JackServer::allThreadsStopped(server->processId())) << "the server went on during the act";
    std::printf("%s returned in %lld ms with the server hanging\n", act.name, static_cast<long long>(tookMs));
    EXPECT_EQ(MIDI_Port_Module::OutputReady(), act.outputStaysOpen);
    const MidiPortLayer *layer = MIDI_Port_Module::layer();
    EXPECT_EQ(layer != nullptr, act.layerStays);
    EXPECT_FALSE(layer && layer->inputOpen(MidiInputRole::Kbd));
    if (act.told) {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !boxes.isEmpty(); }, 5000));
        EXPECT_EQ(boxes, QStringList{MIDI_Port_Module::serverHangsText()});
    }

    server->goOn();
    hung_ = false;
    // What was left to run ends once the server answers, and lets its
    // clients go.
    ASSERT_TRUE(calls().waitUntilFree(HeldMs)) << "a call left to run did not end with the server going on";
    EditorClients clients;
    ASSERT_TRUE(clients.isOpen());
    // The watches of earlier tests' sessions are never closed: only the
    // ports' clients count.
    const auto portlessClients = [&clients] {
        const QStringList portless = clients.take().withoutPorts;
        return portless.size() - portless.filter(QStringLiteral(" watch")).size();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return portlessClients() == 0; }, 10000)) << clients.take().text();
    if (!act.layerStays)
        return;
    calls().setLimitMs(SlowServerMs);
    boxes.clear();
    ConnectionWatch::current().chooseOutput(ports_.instrumentIn);
    EXPECT_TRUE(MIDI_Port_Module::OutputReady());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(, ServerHangsEndToEnd, ::testing::ValuesIn(hungActs),
                         [](const ::testing::TestParamInfo<HungAct> &info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.remove(QRegularExpression("[^A-Za-z]"));
                             return name.toStdString();
                         });

namespace
{

// How long the editor's process may take from the user's Yes to its end
// with the server hanging: the bound of one call that asks the server, the
// saves and the end of a process under the sanitizers, on a busy machine.
constexpr int QuitEndsMs = 20000;

// A program of the user's that nothing else holds.
QByteArray usersSound()
{
    QByteArray sound(512, '\0');
    for (int i = 0; i < sound.size(); ++i)
        sound[i] = char((i * 37 + 11) & 0x7F);
    return sound;
}

constexpr int UsersBank = 5;
constexpr int UsersSlot = 7;

// What the user did while the server hung, before the quit: nothing, or
// chose the instrument's output in MIDI Setup, its port closed before, so
// that the call given up on, still waiting at the end, is the opening of a
// client inside the JACK library.
struct BeforeTheQuit {
    const char *name;
    const char *act;
};

void PrintTo(const BeforeTheQuit &before, std::ostream *os)
{
    *os << before.name;
}

// The suite's server and the simulated instrument, nothing of the editor's
// in this process: the editor runs as a process of its own.
class ServerHangsQuit : public JackSuite, public ::testing::WithParamInterface<BeforeTheQuit>
{
  protected:
    void SetUp() override
    {
        JackSuite::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(openSimulatedInstrument(sim, simPorts));
        std::tie(simOut, simIn) = waitForSimulatedInstrumentPorts(server);
        ASSERT_FALSE(simOut.isEmpty() || simIn.isEmpty());
    }

    void TearDown() override
    {
        // An editor that did not end is killed, its clients dying with it
        // under the hung server: that server is started anew (see the test).
        if (editor.state() != QProcess::NotRunning) {
            editor.kill();
            editor.waitForFinished(20000);
            server->killAsHung();
        }
        server->goOn();
        if (!server->running())
            JackServer::letGo(simPorts);
        simPorts.reset();
        sim.reset();
    }

    std::unique_ptr<SimInstrument> sim;
    std::unique_ptr<MidiPortLayer> simPorts;
    QString simOut, simIn;
    QProcess editor;
};

} // namespace

// Run by the test below as a process of its own: the editor started as
// main() starts it, on the instrument's ports saved from an earlier run; a
// program of the user's changed; the server made to hang; Ctrl+Q, Yes; and
// the process ends as main() ends it, after the event loop.
TEST(ServerHangsQuitRun, DISABLED_TheEditorQuitsWhileItsServerHangs)
{
    const QString root = qEnvironmentVariable("VAZ8_HANGS_ROOT");
    const qint64 serverPid = qEnvironmentVariable("VAZ8_HANGS_SERVER").toLongLong();
    ASSERT_FALSE(root.isEmpty());
    ASSERT_GT(serverPid, 0);
    const BundleData::ResourcesFolder resources(root + QStringLiteral("/Resources"));
    const PrefStore_Module::PreferencesRoot preferences(root);
    MIDI_Port_Module::setLayerFactory([] {
        return MIDI_Port_Module::makeSystemLayer(JackServer::clientName(QStringLiteral("VA-Z8 Editor")));
    });
    ASSERT_TRUE(writeSavedPorts(root + QStringLiteral("/cwkdsivaz8.ini"),
                                qEnvironmentVariable("VAZ8_HANGS_OUT"),
                                qEnvironmentVariable("VAZ8_HANGS_IN")));
    StartUp::Stores run;
    ASSERT_TRUE(StartUp::holdSettingsFolder(run));
    bool up = false;
    App::start(run, [&up] { up = true; });
    Dialogs::hooks().confirm = [](const QString &) { return true; };
    QStringList told;
    Dialogs::hooks().message = [&told](const QString &text) { told << text; };
    ASSERT_TRUE(QTest::qWaitFor([&] { return up; }, 60000));
    ASSERT_TRUE(MIDI_Port_Module::OutputReady()) << told.join('\n').toStdString();
    BankEdits::changeProgram(UsersBank, UsersSlot, [](VAV_Program &r) { r.SetData(usersSound()); });
    // The bound is the editor's to choose; a short one keeps the test short.
    MidiSession::current().serverWatch->calls().setLimitMs(1000);
    const bool choice = qEnvironmentVariable("VAZ8_HANGS_ACT") == QLatin1String("choice");
    if (choice)
        MIDI_Port_Module::MIDI_OUT_DEACTIVATE();

    ASSERT_EQ(::kill(pid_t(serverPid), SIGSTOP), 0);
    ASSERT_TRUE(QTest::qWaitFor([serverPid] { return JackServer::allThreadsStopped(serverPid); }, 60000));
    if (choice) {
        ConnectionWatch::current().chooseOutput(qEnvironmentVariable("VAZ8_HANGS_IN"));
        ASSERT_FALSE(MIDI_Port_Module::OutputReady());
        ASSERT_TRUE(QTest::qWaitFor([&told] { return !told.isEmpty(); }, 20000));
        EXPECT_EQ(told, QStringList{MIDI_Port_Module::serverHangsText()});
    }
    EditX &main = EditX::made();
    QTimer::singleShot(0, &main, [&main] {
        std::printf("quitting\n");
        std::fflush(stdout);
        QApplication::setActiveWindow(&main);
        QTest::keyClick(&main, Qt::Key_Q, Qt::ControlModifier);
    });
    EXPECT_EQ(Miscellenous::runEventLoop(), 0);
    Wiring::tearDown(run.libraries);
}

// A user whose JACK server hangs quits: every change is saved first, and the
// process ends within seconds, the server still hanging.
TEST_P(ServerHangsQuit, TheEditorEndsWithEveryChangeSavedWhileItsServerHangs)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QProcessEnvironment env = childTestEnvironment();
    env.insert(QStringLiteral("VAZ8_HANGS_ROOT"), root.path());
    env.insert(QStringLiteral("VAZ8_HANGS_SERVER"), QString::number(server->processId()));
    env.insert(QStringLiteral("VAZ8_HANGS_OUT"), simOut);
    env.insert(QStringLiteral("VAZ8_HANGS_IN"), simIn);
    env.insert(QStringLiteral("VAZ8_HANGS_ACT"), QString::fromLatin1(GetParam().act));
    QByteArray said;
    QObject::connect(&editor, &QProcess::readyReadStandardOutput,
                     [&] { said += editor.readAllStandardOutput(); });
    startChildTest(editor, QStringLiteral("ServerHangsQuitRun.DISABLED_TheEditorQuitsWhileItsServerHangs"),
                   env);
    ASSERT_TRUE(editor.waitForStarted(20000));
    // Its start, on a busy machine under the sanitizers, takes its time.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return said.contains("quitting") || editor.state() == QProcess::NotRunning; }, 120000))
        << said.toStdString() << editor.readAllStandardError().toStdString();
    ASSERT_TRUE(said.contains("quitting"))
        << said.toStdString() << editor.readAllStandardError().toStdString();
    QElapsedTimer quitting;
    quitting.start();
    const bool ended = editor.waitForFinished(QuitEndsMs);
    const qint64 tookMs = quitting.elapsed();
    ASSERT_TRUE(ended) << "the editor still ran " << QuitEndsMs << " ms after the quit, its server hanging";
    EXPECT_TRUE(JackServer::allThreadsStopped(server->processId()));
    std::printf("the editor ended %lld ms after the quit, its server hanging\n",
                static_cast<long long>(tookMs));
    said += editor.readAllStandardOutput();
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), 0) << said.toStdString() << editor.readAllStandardError().toStdString();

    QFile banks(root.filePath(QStringLiteral("Tarnvale/")) + Default_Load_Save_Module::ProgramBanksFile);
    ASSERT_TRUE(banks.open(QIODevice::ReadOnly)) << banks.fileName().toStdString();
    EXPECT_TRUE(banks.readAll().contains(usersSound())) << "the user's program was not saved";

    // The editor's clients die with its process while the server hangs.
    // The suites' server, synchronous with a client time-out of 20 s, then
    // runs no cycle again once it goes on (JACK's own: one with a short
    // time-out drops them and goes on): it is started anew for the next
    // test.
    server->killAsHung();
}

const BeforeTheQuit beforeTheQuit[] = {
    {"nothing", ""},
    {"a port chosen", "choice"},
};

INSTANTIATE_TEST_SUITE_P(, ServerHangsQuit, ::testing::ValuesIn(beforeTheQuit),
                         [](const ::testing::TestParamInfo<BeforeTheQuit> &info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.remove(QRegularExpression("[^A-Za-z]"));
                             return name.toStdString();
                         });
