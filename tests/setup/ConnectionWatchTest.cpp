#include "setup/ConnectionWatch.h"
#include "app/CoreWiring.h"
#include "base/Dialogs.h"
#include "common/NoMidiSystem.h"
#include "common/OwnMidiSession.h"
#include "library/Libraries.h"
#include "midi/LoopbackPortLayer.h"
#include "midi/MIDISettings.h"
#include "midi/MIDITimerSet.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "model/Global_Module.h"
#include "model/ModelEvents.h"
#include "model/ProgramSession.h"
#include "model/SysexMessage.h"
#include "setup/MIDISetup_Module.h"
#include "sysex/SysexSession.h"
#include "sysex/ZUR_MIDI_Module.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>
#include <vector>

namespace
{

const QByteArray WhoAreYou = QByteArray::fromHex("F07E7F0601F7");
const QByteArray ItsMe = QByteArray::fromHex("F07E7F06021058010000010CF7");

using State = ConnectionWatch::State;

// The run's watch over loopback ports as a machine with the instrument and a
// controller keyboard lists them; no window is made.
class ConnectionWatchTest : public ::testing::Test
{
  protected:
    Libraries libraries;
    void SetUp() override
    {
        CoreWiring::joinFloors(libraries);
        MIDISettings::setFilePathForTests(dir.filePath(QStringLiteral("cwkdsivaz8.ini")));
        Global_Module::ConstructGlobal();
        MIDI_Port_Module::setLayerFactory([this] {
            auto layer = std::make_unique<LoopbackPortLayer>();
            layer->inputs = inputs;
            layer->outputs = outputs;
            loop = layer.get();
            return layer;
        });
        ConnectionWatch::install();
        MIDI_Port_Module::Initialize_MIDI();
    }

    void TearDown() override
    {
        CoreWiring::joinFloors(libraries);
        MIDISettings::setFilePathForTests(QString());
    }

    static ConnectionWatch &watch() { return ConnectionWatch::current(); }
    int identityRequests() const { return int(loop->sent.count(WhoAreYou)); }

    // The instrument's ports opened and answering.
    void onLine(const QString &midiIn = QStringLiteral("VA-Z8:sound"),
                const QString &midiOut = QStringLiteral("VA-Z8:kbd/knob"))
    {
        ASSERT_TRUE(MIDISetup_Module::chooseOutput(midiIn));
        ASSERT_TRUE(MIDISetup_Module::chooseInput(midiOut));
        ZUR_MIDI_Module::DeviceInq(ItsMe);
        ASSERT_TRUE(SysexSession::current().LINE_ON);
    }

    // Ports just opened anew: nothing is asked until the next look of the
    // lists, once the system has joined the connections; that look asks the
    // instrument who it is, and its answer asks for its globals and edit
    // buffer.
    void expectAskedOnceReopened()
    {
        EXPECT_EQ(watch().state(), State::Reopened);
        EXPECT_TRUE(loop->sent.isEmpty()) << "checked once the system has joined the connections";
        watch().watchLists();
        EXPECT_EQ(loop->sent, QList<QByteArray>{WhoAreYou});
        loop->sent.clear();
        ZUR_MIDI_Module::DeviceInq(ItsMe);
        EXPECT_EQ(loop->sent,
                  (QList<QByteArray>{SysexMessage::globalRequest(), SysexMessage::programEditRequest()}));
    }

    // A new layer made for a system that ran again: its lists told once, the
    // saved ports opened once each, the instrument asked once as above, and
    // nothing left to watch.
    void expectBackOnANewLayer(const QSignalSpy &lists)
    {
        EXPECT_EQ(lists.size(), 1);
        EXPECT_EQ(loop->openOut, 1);
        EXPECT_EQ(loop->openIn, 1);
        expectAskedOnceReopened();
        EXPECT_EQ(watch().state(), State::Answered);
        EXPECT_FALSE(watch().listsTimer().isActive());
    }

    QTemporaryDir dir;
    QStringList inputs{QStringLiteral("USB Keys:in"), QStringLiteral("VA-Z8:kbd/knob"),
                       QStringLiteral("Other:in")};
    QStringList outputs{QStringLiteral("Synth B:out"), QStringLiteral("VA-Z8:sound")};
    LoopbackPortLayer *loop = nullptr;
};

} // namespace

TEST_F(ConnectionWatchTest, StartsWaitingWithTheOutputWatchedAndTheSearchArmed)
{
    EXPECT_EQ(watch().state(), State::Waiting);
    EXPECT_FALSE(watch().alarm());
    EXPECT_TRUE(watch().outputTimer().isActive());
    EXPECT_EQ(watch().outputTimer().interval(), 1000);
    EXPECT_TRUE(watch().searchTimer().isActive()) << "armed by the start of the MIDI layer";
    EXPECT_FALSE(watch().listsTimer().isActive());
    EXPECT_FALSE(watch().resetting());
}

// What the status line says after each event, whatever came before it, and
// whether the device lists are watched then.
TEST_F(ConnectionWatchTest, StatusFollowsTheInstrumentsAnswers)
{
    struct Step {
        const char *what;
        std::function<void()> event;
        State state;
        QString text;
        bool alarm;
        bool watching;
    };
    const QString notConnected = QStringLiteral("Not Connected");
    const QString version = QStringLiteral(" VA-Z8 :  OS version: 1.12");
    const std::vector<Step> steps{
        {"poll", [] { MIDI_Module::Poll(); }, State::NotConnected, notConnected, true, true},
        {"identity", [] { ZUR_MIDI_Module::DeviceInq(ItsMe); }, State::Answered, version, false, false},
        // The confirmed state keeps the instrument's kind and version.
        {"confirmed", [] { ZUR_MIDI_Module::TimerCjeckOnLine_Action(); }, State::Answered, version, false,
         false},
        {"poll again", [] { MIDI_Module::Poll(); }, State::NotConnected, notConnected, true, true},
        // On line without an identity answer (a dump came back): the state itself.
        {"a dump", [] { ZUR_MIDI_Module::Set_OnOffLine(true); }, State::OnLine,
         QStringLiteral("RERADUZO:  VA-Z8 ON-LINE"), false, false},
        {"no answer", [] { ZUR_MIDI_Module::Set_OnOffLine(false); }, State::NotConnected, notConnected, true,
         true},
        {"another device", [] { ZUR_MIDI_Module::DeviceInq(QByteArray::fromHex("F07E7F0602417F000000F7")); },
         State::Answered, QStringLiteral("Connected - Device Unknown"), false, false},
        {"no system",
         [] {
             MIDI_Port_Module::installLayer(std::make_unique<NoMidiSystem>());
             ConnectionWatch::current().showDevices();
         },
         State::NoMidiSystem, QStringLiteral("Couldn't create a MIDI Client..."), true, false},
    };
    QSignalSpy changed(&watch(), &ConnectionWatch::changed);
    for (const Step &step : steps) {
        changed.clear();
        step.event();
        EXPECT_EQ(watch().state(), step.state) << step.what;
        EXPECT_EQ(watch().statusText(), step.text) << step.what;
        EXPECT_EQ(watch().alarm(), step.alarm) << step.what;
        EXPECT_TRUE(watch().lit()) << step.what;
        EXPECT_EQ(watch().listsTimer().isActive(), step.watching) << step.what;
        EXPECT_FALSE(changed.isEmpty()) << step.what;
    }
}

// Off line, each look at the lists blinks the line; a device plugged in
// meanwhile shows in the lists and the instrument is asked again; an answer
// stops both.
TEST_F(ConnectionWatchTest, TheLineBlinksAndTheListsAreWatchedUntilAnswered)
{
    loop->openOutput(1);
    QSignalSpy lists(&watch(), &ConnectionWatch::portsChanged);
    watch().goOffLine();
    EXPECT_TRUE(watch().lit());
    watch().watchLists();
    EXPECT_FALSE(watch().lit());
    watch().watchLists();
    EXPECT_TRUE(watch().lit());
    EXPECT_TRUE(lists.isEmpty());

    loop->inputs.append(QStringLiteral("New:in"));
    const int before = identityRequests();
    watch().watchLists();
    EXPECT_EQ(lists.size(), 1);
    EXPECT_EQ(identityRequests(), before + 1);

    ZUR_MIDI_Module::DeviceInq(ItsMe);
    EXPECT_TRUE(watch().lit());
    EXPECT_FALSE(watch().listsTimer().isActive());
}

// The instrument's ports removed while the editor is on line: the look at
// the output finds its port gone, the editor goes off line and nothing more
// leaves. Back under their names, the watch of the device lists opens them
// again, checks at its next look and, once the instrument answers, asks for
// its globals and edit buffer.
TEST_F(ConnectionWatchTest, AnInstrumentThatWentIsOffLineAndFoundAgain)
{
    ASSERT_NO_FATAL_FAILURE(onLine());
    QSignalSpy lists(&watch(), &ConnectionWatch::portsChanged);
    watch().watchOutput();
    EXPECT_TRUE(MIDI_Port_Module::OutputReady());
    EXPECT_TRUE(SysexSession::current().LINE_ON);
    EXPECT_TRUE(lists.isEmpty());

    QSignalSpy online(&ModelEvents::instance(), &ModelEvents::onlineChanged);
    loop->outputs = {QStringLiteral("Synth B:out")};
    loop->inputs = {QStringLiteral("USB Keys:in"), QStringLiteral("Other:in")};
    watch().watchOutput();
    EXPECT_FALSE(MIDI_Port_Module::OutputReady());
    EXPECT_FALSE(SysexSession::current().LINE_ON);
    ASSERT_EQ(online.size(), 1);
    EXPECT_FALSE(online.at(0).at(0).toBool());
    EXPECT_EQ(lists.size(), 1);
    EXPECT_EQ(watch().state(), State::NotConnected);
    EXPECT_TRUE(watch().listsTimer().isActive());
    // The name stays: it finds the port when it comes back.
    EXPECT_EQ(MidiSession::current().ports.MIDI_OUT_STRING, QStringLiteral("VA-Z8:sound"));
    loop->sent.clear();
    EXPECT_FALSE(MIDI_Module::Send_sysex(SysexMessage::programEditRequest()));
    watch().watchLists();
    EXPECT_EQ(loop->openOut, -1);
    EXPECT_TRUE(loop->sent.isEmpty());

    loop->outputs = outputs;
    loop->inputs = inputs;
    watch().watchLists();
    EXPECT_EQ(loop->openOut, 1);
    EXPECT_EQ(loop->openIn, 1);
    expectAskedOnceReopened();
    EXPECT_FALSE(watch().listsTimer().isActive());
}

// The MIDI system itself ends while the instrument is on line: the layer's
// lists and ports stay as they were, but the look at the output sees it and
// the editor goes off line; nothing goes out. While no system runs the watch
// of the lists waits. Once one runs again, a new layer opens the ports by
// their names (the old layer's clients are kept, unclosed), checks at the
// next look and, once the instrument answers, asks for its globals and edit
// buffer, as when only its ports came back.
TEST_F(ConnectionWatchTest, AMidiSystemThatEndedIsOffLineAndFoundAgainOnANewLayer)
{
    ASSERT_NO_FATAL_FAILURE(onLine());
    LoopbackPortLayer *ended = loop;
    ended->systemRuns = false;
    QSignalSpy online(&ModelEvents::instance(), &ModelEvents::onlineChanged);
    watch().watchOutput();
    EXPECT_FALSE(MIDI_Port_Module::OutputReady());
    EXPECT_FALSE(SysexSession::current().LINE_ON);
    ASSERT_EQ(online.size(), 1);
    EXPECT_EQ(watch().state(), State::NotConnected);
    EXPECT_TRUE(watch().listsTimer().isActive());
    EXPECT_FALSE(MIDI_Module::Send_sysex(SysexMessage::programEditRequest()));

    watch().watchLists();
    watch().watchLists();
    EXPECT_EQ(MIDI_Port_Module::layer(), ended) << "no system runs: nothing to make anew";
    EXPECT_EQ(watch().state(), State::NotConnected);

    // Started again: only a new layer reaches it, and the old one never will.
    ended->systemRuns = true;
    EXPECT_FALSE(MIDI_Port_Module::OutputReady());
    QSignalSpy lists(&watch(), &ConnectionWatch::portsChanged);
    watch().watchLists();
    ASSERT_NE(MIDI_Port_Module::layer(), ended);
    ASSERT_EQ(MidiSession::current().endedLayers.size(), 1u);
    EXPECT_EQ(MidiSession::current().endedLayers.front().get(), ended);
    expectBackOnANewLayer(lists);
}

// A system that ended while the editor was off line, its output not open:
// the watch of the lists sees it, and a new layer lists the ports once a
// system runs again.
TEST_F(ConnectionWatchTest, AMidiSystemThatEndedWhileOffLineIsListedAgainOnANewLayer)
{
    watch().goOffLine();
    LoopbackPortLayer *ended = loop;
    ended->systemRuns = false;
    watch().watchLists();
    EXPECT_EQ(MIDI_Port_Module::layer(), ended);
    ended->systemRuns = true;
    watch().watchLists();
    ASSERT_NE(MIDI_Port_Module::layer(), ended);
    // Nothing was chosen: the search for the instrument's names is armed.
    EXPECT_TRUE(watch().searchTimer().isActive());
    watch().search();
    EXPECT_EQ(loop->openOut, 1);
    EXPECT_EQ(identityRequests(), 1);
}

// A server that runs again makes the instrument's ports a moment after it,
// one after the other: the layer made anew finds none of them. Whatever
// lists the ports before the next look (the search a new layer arms, MIDI
// Setup's lists), each look opens the saved ports that are there and keeps
// looking for the other, until both are open and the instrument is asked.
TEST_F(ConnectionWatchTest, AfterAServersReturnTheLookGoesOnUntilTheSavedPortsAreOpen)
{
    // An instrument whose ports the search does not know by name.
    const QString midiOut = QStringLiteral("Synth A:out");
    const QString midiIn = QStringLiteral("Synth A:in");
    const QStringList otherInputs{QStringLiteral("USB Keys:in")};
    const QStringList otherOutputs{QStringLiteral("Synth B:out")};
    const std::function<void()> search = [] { watch().search(); };
    const std::function<void()> setupLists = [] { MIDISetup_Module::enumerate(); };
    const struct {
        const char *how;
        // Which of the instrument's ports come before each look.
        std::vector<QStringList> come;
        // What lists the ports between their coming and the look.
        std::function<void()> meanwhile;
    } cases[] = {
        {"both at once, the search between", {{midiOut, midiIn}}, search},
        {"both at once, MIDI Setup's lists between", {{midiOut, midiIn}}, setupLists},
        {"its MIDI OUT first, the search between", {{midiOut}, {midiIn}}, search},
        {"its MIDI IN first, MIDI Setup's lists between", {{midiIn}, {midiOut}}, setupLists},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        inputs = otherInputs + QStringList{midiOut};
        outputs = otherOutputs + QStringList{midiIn};
        MIDI_Port_Module::Initialize_MIDI();
        ASSERT_NO_FATAL_FAILURE(onLine(midiIn, midiOut));
        // The server ends; it runs again, the instrument not on it yet.
        loop->systemRuns = false;
        watch().watchOutput();
        loop->systemRuns = true;
        inputs = otherInputs;
        outputs = otherOutputs;
        watch().watchLists();
        ASSERT_EQ(loop->outputs, otherOutputs) << "a new layer";
        EXPECT_FALSE(loop->outputOpen());
        EXPECT_FALSE(loop->inputOpen(MidiInputRole::In));

        for (size_t stage = 0; stage < c.come.size(); ++stage) {
            for (const QString &port : c.come[stage])
                (port == midiOut ? loop->inputs : loop->outputs).append(port);
            c.meanwhile();
            watch().watchLists();
            for (const QString &port : c.come[stage])
                if (port == midiOut)
                    EXPECT_TRUE(loop->inputOpen(MidiInputRole::In)) << "stage " << stage;
                else
                    EXPECT_TRUE(loop->outputOpen()) << "stage " << stage;
            if (stage + 1 < c.come.size()) {
                // The instrument is asked on what is open, without an answer.
                EXPECT_EQ(watch().state(), State::Reopened);
                watch().watchLists();
                loop->sent.clear();
            }
        }
        EXPECT_EQ(loop->openIn, 1);
        EXPECT_EQ(loop->openOut, 1);
        expectAskedOnceReopened();
    }
}

// A controller keyboard's saved port that is not listed when the layer is
// made (its device comes after the server, or later) is opened by the look
// at the output once it is listed, on line or not; until then nothing opens.
// The instrument's own input is never opened as a keyboard, whatever name
// was saved for it.
TEST_F(ConnectionWatchTest, TheKeyboardsSavedPortIsOpenedOnceListed)
{
    const QString keys = QStringLiteral("USB Keys:in");
    const struct {
        const char *how;
        QString saved;
        bool onLine;
        int opened;
    } cases[] = {
        {"off line", keys, false, 3},
        {"on line", keys, true, 3},
        {"the instrument's input saved as the keyboard's", QStringLiteral("VA-Z8:kbd/knob"), true, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        MidiPorts &ports = MidiSession::current().ports;
        ports = MidiPorts();
        ports.MIDI_KBD_STRING = c.saved;
        inputs = {QStringLiteral("Other:in")};
        MIDI_Port_Module::Initialize_MIDI();
        loop->inputs = {QStringLiteral("Other:in"), QStringLiteral("VA-Z8:kbd/knob")};
        if (c.onLine)
            ASSERT_NO_FATAL_FAILURE(onLine());
        for (int look = 0; look < 2; ++look)
            watch().watchOutput();
        EXPECT_EQ(loop->openKbd, -1) << "not listed";

        loop->inputs << QStringLiteral("New:in") << keys;
        QSignalSpy lists(&watch(), &ConnectionWatch::portsChanged);
        watch().watchOutput();
        EXPECT_EQ(loop->openKbd, c.opened);
        EXPECT_EQ(lists.size(), c.opened >= 0 ? 1 : 0);
        EXPECT_EQ(SysexSession::current().LINE_ON, c.onLine);
        EXPECT_EQ(ports.MIDI_KBD_STRING, c.saved);
    }
}

// However the layer came to have no MIDI server (the server ended under
// it; a Reset, or the start of the MIDI layer, while none ran, the layer
// then on no system at all), the same look for one goes on, MIDI Setup open
// or not: while none runs the layer stays and nothing opens, and a line
// that says no system was found does not blink. Once one runs, a new layer
// opens the ports by their names, checks at the next look and, once the
// instrument answers, asks for its globals and edit buffer.
TEST_F(ConnectionWatchTest, HoweverTheLayerCameToHaveNoServerItsReturnIsFound)
{
    // The layers a start makes: the instrument's loopback ports while a
    // server runs, else a layer on no system that waits for one.
    bool serverRuns = true;
    NoMidiSystem *waiting = nullptr;
    MIDI_Port_Module::setLayerFactory([this, &serverRuns, &waiting]() -> std::unique_ptr<MidiPortLayer> {
        if (!serverRuns) {
            auto none = std::make_unique<NoMidiSystem>();
            none->waitingForServer = true;
            waiting = none.get();
            return none;
        }
        auto layer = std::make_unique<LoopbackPortLayer>();
        layer->inputs = inputs;
        layer->outputs = outputs;
        loop = layer.get();
        return layer;
    });
    Dialogs::hooks().message = [](const QString &) {};
    const auto serverEnds = [&serverRuns, this] {
        serverRuns = false;
        loop->systemRuns = false;
        watch().watchOutput();
    };
    const auto reset = [] {
        watch().restart();
        watch().restartTimer().stop();
        watch().startAgain();
        watch().resetPauseTimer().stop();
    };
    const auto startWithNone = [&serverRuns] {
        MIDI_Port_Module::KillMIDI();
        serverRuns = false;
        MIDI_Port_Module::Initialize_MIDI();
        // The main window's first request goes unanswered.
        ZUR_MIDI_Module::Dump_Request(SysexMessage::globalRequest());
        ZUR_MIDI_Module::TimerCjeckOnLine_Action();
    };
    const auto setupShown = [] { watch().showDevices(); };
    const struct {
        const char *how;
        std::vector<std::function<void()>> steps;
        State waitingIn;
    } cases[] = {
        {"the server ended", {serverEnds}, State::NotConnected},
        {"a Reset after it ended", {serverEnds, reset}, State::NotConnected},
        {"a Reset after it ended, in MIDI Setup", {serverEnds, reset, setupShown}, State::NoMidiSystem},
        {"the start while none ran", {startWithNone}, State::NotConnected},
        {"the start while none ran, MIDI Setup opened", {startWithNone, setupShown}, State::NoMidiSystem},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        serverRuns = true;
        waiting = nullptr;
        MIDI_Port_Module::Initialize_MIDI();
        ASSERT_NO_FATAL_FAILURE(onLine());
        for (const auto &step : c.steps)
            step();
        EXPECT_EQ(watch().state(), c.waitingIn);
        EXPECT_TRUE(watch().listsTimer().isActive()) << "the look goes on";
        MidiPortLayer *before = MIDI_Port_Module::layer();
        for (int look = 0; look < 3; ++look)
            watch().watchLists();
        EXPECT_EQ(MIDI_Port_Module::layer(), before) << "no server runs: nothing to make anew";
        EXPECT_FALSE(MIDI_Port_Module::OutputReady());
        EXPECT_EQ(watch().state(), c.waitingIn);
        if (c.waitingIn == State::NoMidiSystem) {
            EXPECT_EQ(watch().statusText(), MIDI_Port_Module::noMidiSystemText());
            EXPECT_TRUE(watch().lit());
        }

        if (waiting)
            waiting->serverRuns = true;
        else
            loop->systemRuns = true;
        serverRuns = true;
        QSignalSpy lists(&watch(), &ConnectionWatch::portsChanged);
        watch().watchLists();
        if (MIDI_Port_Module::layer() == before) {
            ADD_FAILURE() << "the server's return was not found";
            continue;
        }
        expectBackOnANewLayer(lists);
    }
}

// Started while no server ran, the layer is on the system's own MIDI
// services: their lists are watched as ever, and an instrument that shows
// there is opened by its name, while the look for a server goes on.
TEST_F(ConnectionWatchTest, ALayerOnTheSystemsOwnMidiWaitsForAServerAndWatchesItsLists)
{
    ASSERT_NO_FATAL_FAILURE(onLine());
    MIDI_Port_Module::KillMIDI();
    MIDI_Port_Module::setLayerFactory([this] {
        auto own = std::make_unique<LoopbackPortLayer>();
        own->waitingForServer = true;
        own->inputs = {QStringLiteral("Other:in")};
        own->outputs = {QStringLiteral("Synth B:out")};
        loop = own.get();
        return own;
    });
    MIDI_Port_Module::Initialize_MIDI();
    watch().goOffLine();
    LoopbackPortLayer *own = loop;
    watch().watchLists();
    EXPECT_EQ(MIDI_Port_Module::layer(), own);

    own->inputs = inputs;
    own->outputs = outputs;
    watch().watchLists();
    EXPECT_EQ(MIDI_Port_Module::layer(), own);
    EXPECT_EQ(own->openOut, 1);
    EXPECT_EQ(own->openIn, 1);
    expectAskedOnceReopened();
}

// Poll and a change in the device lists open an instrument that came back
// anew by its name, under whatever number it has now.
TEST_F(ConnectionWatchTest, AnInstrumentThatCameBackIsOpenedAgain)
{
    watch().showDevices();
    watch().chooseOutput(QStringLiteral("VA-Z8:sound"));
    watch().chooseInput(QStringLiteral("VA-Z8:kbd/knob"));
    ASSERT_EQ(loop->openOut, 1);

    loop->outputs = {QStringLiteral("Synth B:out"), QStringLiteral("New:out"), QStringLiteral("VA-Z8:sound")};
    loop->inputs = {QStringLiteral("USB Keys:in"), QStringLiteral("New:in"), QStringLiteral("VA-Z8:kbd/knob"),
                    QStringLiteral("Other:in")};
    QSignalSpy lists(&watch(), &ConnectionWatch::portsChanged);
    const int before = identityRequests();
    watch().pollAgain();
    EXPECT_EQ(loop->openOut, 2);
    EXPECT_EQ(loop->openIn, 2);
    EXPECT_EQ(MidiSession::current().ports.MIDI_OUT_NUMBER, 2);
    EXPECT_EQ(lists.size(), 1);
    EXPECT_EQ(identityRequests(), before + 1);

    loop->outputs = {QStringLiteral("VA-Z8:sound")};
    watch().goOffLine();
    watch().watchLists();
    EXPECT_EQ(loop->openOut, 0);
    EXPECT_EQ(MidiSession::current().ports.MIDI_OUT_NUMBER, 0);
}

// Once ports chosen bring an answer, the editor asks for the instrument's
// globals and edit buffer, as at start-up; later checks do not.
TEST_F(ConnectionWatchTest, AnAnswerAfterChoosingPortsAsksForTheInstrumentsSound)
{
    watch().chooseOutput(QStringLiteral("VA-Z8:sound"));
    loop->sent.clear();
    ZUR_MIDI_Module::DeviceInq(ItsMe);
    EXPECT_EQ(loop->sent,
              (QList<QByteArray>{SysexMessage::globalRequest(), SysexMessage::programEditRequest()}));

    loop->sent.clear();
    MIDI_Module::Poll();
    ZUR_MIDI_Module::DeviceInq(ItsMe);
    EXPECT_EQ(loop->sent, QList<QByteArray>{WhoAreYou});
}

TEST_F(ConnectionWatchTest, SearchFindsTheInstrumentByItsPortNames)
{
    struct Case {
        const char *what;
        QStringList inputs, outputs;
        int in, out;
    };
    // ALSA names a port by client and port and puts their numbers after the
    // name; the instrument is found under those names too. Every matching
    // input is opened in turn and the last stays; the first matching output.
    const Case cases[] = {
        {"names",
         {QStringLiteral("va-z8:KBD/Knob"), QStringLiteral("Other:in"), QStringLiteral("VA-Z8:kbd/knob"),
          QStringLiteral("VA-Z8:kbd/knob:Hub")},
         {QStringLiteral("x"), QStringLiteral("VA-Z8:Sound"), QStringLiteral("va-z8:sound")},
         2,
         1},
        {"ALSA names",
         {QStringLiteral("Midi Through:Midi Through Port-0 14:0"), QStringLiteral("VA-Z8:kbd/knob 24:0")},
         {QStringLiteral("Midi Through:Midi Through Port-0 14:0"), QStringLiteral("VA-Z8:sound 24:1")},
         1,
         1},
        {"unknown ports", {QStringLiteral("Other:in")}, {QStringLiteral("Other:out")}, -1, -1},
    };
    for (const Case &c : cases) {
        loop->closeOutput();
        loop->closeInput(MidiInputRole::In);
        loop->sent.clear();
        loop->inputs = c.inputs;
        loop->outputs = c.outputs;
        watch().search();
        EXPECT_EQ(loop->openIn, c.in) << c.what;
        EXPECT_EQ(loop->openOut, c.out) << c.what;
        EXPECT_EQ(identityRequests(), c.out >= 0 ? 1 : 0) << c.what;
    }
    for (const char *other : {"VA-Z8:sound 24", "VA-Z8:sounds 24:1", "VA-Z8:sound 24:1 x"})
        EXPECT_FALSE(MIDISetup_Module::isKnownName(QLatin1String(other), MIDISetup_Module::knownOutputName()))
            << other;
}

TEST_F(ConnectionWatchTest, SearchLeavesAnOnLineInstrumentAlone)
{
    SysexSession::current().LINE_ON = true;
    watch().search();
    EXPECT_EQ(loop->openOut, -1);
}

TEST_F(ConnectionWatchTest, ResetClosesAndRestartsTheMidiLayer)
{
    watch().chooseInput(QStringLiteral("VA-Z8:kbd/knob"));
    watch().chooseOutput(QStringLiteral("VA-Z8:sound"));
    watch().searchTimer().stop();
    QSignalSpy restarted(&watch(), &ConnectionWatch::restarted);
    watch().restart();
    EXPECT_TRUE(watch().resetting());
    EXPECT_EQ(MIDI_Port_Module::layer(), nullptr);
    EXPECT_TRUE(watch().restartTimer().isActive());
    watch().startAgain();
    ASSERT_NE(MIDI_Port_Module::layer(), nullptr);
    EXPECT_EQ(restarted.size(), 1);
    EXPECT_EQ(loop->openIn, 1);
    EXPECT_EQ(loop->openOut, 1);
    EXPECT_TRUE(watch().searchTimer().isActive());
    watch().resetPauseTimer().stop();
    watch().endResetPause();
    EXPECT_FALSE(watch().resetting());
}

// Reset of an instrument on line: off line while the layer is closed; the
// new layer's ports are checked at the next look, and the answer brings the
// requests for the instrument's globals and edit buffer.
TEST_F(ConnectionWatchTest, ResetAsksTheInstrumentForItsSoundOnceItAnswers)
{
    ASSERT_NO_FATAL_FAILURE(onLine());
    ZUR_MIDI_Module::TimerCjeckOnLine()->stop();
    watch().searchTimer().stop();
    watch().restart();
    EXPECT_FALSE(SysexSession::current().LINE_ON);
    watch().restartTimer().stop();
    watch().startAgain();
    loop->sent.clear();
    expectAskedOnceReopened();
    watch().resetPauseTimer().stop();
}

// The watch and the MIDI timers the wiring makes are their MIDI session's
// own: neither is a child of the application, the watch is found while it
// lives, and both go with their session, the one before coming back.
TEST_F(ConnectionWatchTest, TheWatchAndTheTimersGoWithTheirMidiSession)
{
    ConnectionWatch *outer = &watch();
    QPointer<ConnectionWatch> inner;
    QPointer<MIDITimerSet> timers;
    {
        OwnMidiSession other;
        ConnectionWatch::install();
        MIDITimerSet::install();
        inner = &watch();
        timers = other.midi.timers.get();
        EXPECT_NE(inner.data(), outer);
        EXPECT_NE(timers.data(), nullptr);
        EXPECT_TRUE(QCoreApplication::instance()->findChildren<ConnectionWatch *>().isEmpty());
        EXPECT_TRUE(QCoreApplication::instance()->findChildren<MIDITimerSet *>().isEmpty());
    }
    EXPECT_TRUE(inner.isNull());
    EXPECT_TRUE(timers.isNull());
    EXPECT_EQ(&watch(), outer);
}

// Without a MIDI system the lists can only be empty: the line says why, and
// where no MIDI server can start later either, nothing is watched.
TEST_F(ConnectionWatchTest, NoMidiSystemIsSaidAndNotWatched)
{
    MIDI_Port_Module::setLayerFactory([] { return std::make_unique<NoMidiSystem>(); });
    Dialogs::hooks().message = [](const QString &) {};
    MIDI_Port_Module::Initialize_MIDI();
    watch().goOffLine();
    watch().showDevices();
    EXPECT_EQ(watch().state(), State::NoMidiSystem);
    EXPECT_EQ(watch().statusText(), QStringLiteral("Couldn't create a MIDI Client..."));
    EXPECT_FALSE(watch().listsTimer().isActive());
}
