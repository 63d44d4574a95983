#include "EditorRun.h"
#include "common/FileBytes.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QWheelEvent>
#include <QWidget>

#include <map>
#include <ostream>

#include "editor/ui/EditX.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiSession.h"
#include "model/PanelLayout.h"
#include "setup/Preferences.h"
#include "setup/Preferences_Module.h"
#include "setup/ui/MIDI_IO.h"

// The hands by their names in a failure's message.
static void PrintTo(Keepers::Hand hand, std::ostream *out)
{
    *out << (hand == Keepers::Hand::User ? "the user's hand" : "the editor's hand");
}

namespace
{
// A window of the run that notes, for each kind of event it is handed, in
// whose hand the run's list was while the event was handled; a test can
// also act inside its mouse press.
class HandProbe : public QWidget
{
  public:
    explicit HandProbe(const Keepers &list) : list_(list)
    {
        resize(200, 100);
        setMouseTracking(true);
    }

    std::map<QEvent::Type, Keepers::Hand> seen;
    std::function<void()> duringPress;

  protected:
    bool event(QEvent *event) override
    {
        seen[event->type()] = list_.hand();
        return QWidget::event(event);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (duringPress)
            duringPress();
        QWidget::mousePressEvent(event);
    }

  private:
    const Keepers &list_;
};

// A settings file the editor wrote, with a stray byte after it: it does not
// read whole, so it is held until the user changes what it keeps.
QByteArray heldIni()
{
    return Preferences_Module::serialiseIni(Preferences_Module::IniFile{}) + '\0';
}

// What the settings file holds now.
QByteArray iniOnDisk()
{
    return fileBytes(EditorRun::settingsPath(Preferences_Module::INI_File_Name()));
}

const QByteArray someSysex = QByteArray::fromHex("F07D0102F7");
} // namespace

// The application object delivers every event in its hand: a key, a click,
// a wheel turn are the user's; a timer, the MIDI system's input and the
// window system's events are the editor's.
TEST_F(EditorRun, EachEventIsHandledInTheHandItBelongsTo)
{
    start();
    HandProbe probe(stores.keepers);
    probe.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&probe));
    using Hand = Keepers::Hand;
    std::optional<Hand> inMidi;
    MIDI_Module::setSysexReceiver([this, &inMidi](const QByteArray &) { inMidi = stores.keepers.hand(); });
    const QPointF at(10, 10);
    const struct {
        const char *what;
        std::function<void()> deliver;
        QEvent::Type type;
        Hand hand;
    } cases[] = {
        {"a key pressed", [&] { QTest::keyPress(&probe, Qt::Key_A); }, QEvent::KeyPress, Hand::User},
        {"a key released", [&] { QTest::keyRelease(&probe, Qt::Key_A); }, QEvent::KeyRelease, Hand::User},
        {"a button pressed", [&] { QTest::mousePress(&probe, Qt::LeftButton); }, QEvent::MouseButtonPress,
         Hand::User},
        {"a button released", [&] { QTest::mouseRelease(&probe, Qt::LeftButton); },
         QEvent::MouseButtonRelease, Hand::User},
        {"a double click", [&] { QTest::mouseDClick(&probe, Qt::LeftButton); }, QEvent::MouseButtonDblClick,
         Hand::User},
        {"the mouse moved",
         [&] {
             QMouseEvent moved(QEvent::MouseMove, at, probe.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                               Qt::NoModifier);
             QCoreApplication::sendEvent(&probe, &moved);
         },
         QEvent::MouseMove, Hand::User},
        {"the wheel turned",
         [&] {
             QWheelEvent wheel(at, probe.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             QCoreApplication::sendEvent(&probe, &wheel);
         },
         QEvent::Wheel, Hand::User},
        {"a timer ticked",
         [&] {
             const int id = probe.startTimer(0);
             EXPECT_TRUE(QTest::qWaitFor([&] { return probe.seen.count(QEvent::Timer) != 0; }, 5000));
             probe.killTimer(id);
         },
         QEvent::Timer, Hand::Editor},
        {"a timer event handed over",
         [&] {
             QTimerEvent tick(probe.startTimer(60000));
             QCoreApplication::sendEvent(&probe, &tick);
             probe.killTimer(tick.timerId());
         },
         QEvent::Timer, Hand::Editor},
        {"the window resized", [&] { probe.resize(240, 120); }, QEvent::Resize, Hand::Editor},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        probe.seen.clear();
        c.deliver();
        ASSERT_EQ(probe.seen.count(c.type), 1u);
        EXPECT_EQ(probe.seen.at(c.type), c.hand);
        // Between events the editor holds the hand.
        EXPECT_EQ(stores.keepers.hand(), Hand::Editor);
    }

    // MIDI input, handed over on the library's thread as the system's port
    // layer is, reaches the editor once the event loop turns.
    layer->openInput(MidiInputRole::In, 0);
    layer->receiveOnLibraryThread(MidiInputRole::In, someSysex);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inMidi.has_value(); }, 5000));
    EXPECT_EQ(*inMidi, Hand::Editor);
}

// Inside the user's click, a modal box's event loop lets the timers run and
// the MIDI input in: what they change is the editor's, and a settings file
// held at the start stays held for it. Back in the click, the hand is the
// user's again, and the user's own change (View › Horizontal, Ctrl+H)
// lets the file be written.
TEST_F(EditorRun, WhatTimersAndMidiChangeInsideTheUsersClickIsNotTheUsers)
{
    start({{Preferences_Module::INI_File_Name(), heldIni()}});
    ASSERT_EQ(said.filter(QStringLiteral("\"vaz8pro.ini\"")).size(), 1) << said.join(" | ").toStdString();
    Keeper *kept = keeperOf(Preferences_Module::INI_File_Name());
    ASSERT_TRUE(kept && kept->held());
    ASSERT_FALSE(kept->mustWrite());
    layer->openInput(MidiInputRole::In, 0);

    using Hand = Keepers::Hand;
    std::optional<Hand> inTimer, inMidi, afterBox;
    MIDI_Module::setSysexReceiver([this, &inMidi](const QByteArray &) {
        inMidi = stores.keepers.hand();
        Preferences::current().MIDIVolume = 42;
    });
    HandProbe probe(stores.keepers);
    probe.duringPress = [&] {
        QTimer::singleShot(0, [&] {
            inTimer = stores.keepers.hand();
            PanelLayout::current().ScaleED = 0.75f;
        });
        layer->receiveOnLibraryThread(MidiInputRole::In, someSysex);
        // The box's own loop, until both came.
        EXPECT_TRUE(QTest::qWaitFor([&] { return inTimer && inMidi; }, 5000));
        afterBox = stores.keepers.hand();
    };
    probe.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&probe));
    QTest::mouseClick(&probe, Qt::LeftButton);
    ASSERT_TRUE(inTimer && inMidi && afterBox);
    EXPECT_EQ(*inTimer, Hand::Editor);
    EXPECT_EQ(*inMidi, Hand::Editor);
    EXPECT_EQ(*afterBox, Hand::User);
    ASSERT_EQ(Preferences::current().MIDIVolume, 42);
    EXPECT_FALSE(kept->mustWrite()) << "the editor's changes count as the user's";
    EXPECT_TRUE(stores.keepers.saveAll());
    EXPECT_TRUE(iniOnDisk() == heldIni()) << "the held file changed";

    EditX &window = EditX::made();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_FALSE(PanelLayout::current().is_HOR);
    QTest::keyClick(&window, Qt::Key_H, Qt::ControlModifier);
    ASSERT_TRUE(PanelLayout::current().is_HOR);
    EXPECT_TRUE(kept->mustWrite()) << "the user's change was not kept";
    EXPECT_TRUE(stores.keepers.saveAll());
    EXPECT_TRUE(iniOnDisk() != heldIni()) << "not written";
}

// MIDI Setup › Poll finds the instrument's ports again inside the user's
// click: the numbers they have now are the editor's finding, so a settings
// file held at the start stays byte for byte; the user's own change still
// writes it.
TEST_F(EditorRun, PollKeepsAHeldSettingsFileAndTheUsersChangeWritesIt)
{
    outputs = {QStringLiteral("Synth B:out"), QStringLiteral("VA-Z8:sound")};
    inputs = {QStringLiteral("USB Keys:in"), QStringLiteral("VA-Z8:kbd/knob")};
    start({{Preferences_Module::INI_File_Name(), heldIni()}});
    Keeper *kept = keeperOf(Preferences_Module::INI_File_Name());
    ASSERT_TRUE(kept && kept->held());
    MidiPorts &ports = MidiSession::current().ports;
    // The search after the start opens the instrument's ports by their names.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ports.MIDI_OUT_NUMBER == 1 && ports.MIDI_IN_NUMBER == 1; }, 10000));
    MIDI_Module::Show_MIDI_Setup();
    MIDI_IO &setup = MIDI_IO::made();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&setup));

    // The instrument came back under other numbers.
    layer->outputs = {QStringLiteral("VA-Z8:sound"), QStringLiteral("Synth B:out")};
    layer->inputs = {QStringLiteral("VA-Z8:kbd/knob"), QStringLiteral("USB Keys:in")};
    QTest::mouseClick(setup.Gtt, Qt::LeftButton);
    ASSERT_EQ(ports.MIDI_OUT_NUMBER, 0);
    ASSERT_EQ(ports.MIDI_IN_NUMBER, 0);
    EXPECT_FALSE(kept->mustWrite()) << "written for the ports Poll found";
    EXPECT_TRUE(stores.keepers.saveAll());
    EXPECT_TRUE(iniOnDisk() == heldIni()) << "the held file changed";

    EditX &window = EditX::made();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_H, Qt::ControlModifier);
    ASSERT_TRUE(PanelLayout::current().is_HOR);
    EXPECT_TRUE(kept->mustWrite()) << "the user's change was not kept";
    EXPECT_TRUE(stores.keepers.saveAll());
    EXPECT_TRUE(iniOnDisk() != heldIni()) << "not written";
}
