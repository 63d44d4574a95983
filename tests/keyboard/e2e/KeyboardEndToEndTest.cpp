#include "JackSuite.h"
#include "SimOverJack.h"
#include "app/ResetAll.h"
#include "app/ui/Wiring.h"
#include "editor/ui/EditX.h"
#include "keyboard/ui/GrandPiano_Class.h"
#include "keyboard/ui/VPiano.h"
#include "midi/MIDISettings.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "model/Key_Piano_Module.h"
#include "model/Stack_Module.h"
#include "setup/ui/GlbWarning.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{

// The editor wired as main() wires it, its MIDI OUT and IN on the simulated
// instrument's JACK ports; every byte the instrument receives is kept.
class KeyboardEndToEnd : public JackSuite
{
  protected:
    void SetUp() override
    {
        JackSuite::SetUp();
        if (HasFatalFailure())
            return;
        resetAndStartUp();
        Stack_Module::make_STACK();
        GlbWarning::GlbNoShow = true;
        ASSERT_TRUE(openSimulatedInstrument(sim, simPorts, [this](const QByteArray &b) { received += b; }));
        const auto [simOut, simIn] = simulatedInstrumentPorts();
        ASSERT_FALSE(simOut.isEmpty());
        ASSERT_FALSE(simIn.isEmpty());
        MIDISettings::setFilePathForTests(dir.filePath("cwkdsivaz8.ini"));
        ASSERT_TRUE(writeSavedPorts(dir.filePath("cwkdsivaz8.ini"), simOut, simIn));

        Wiring::install();
        window = &EditX::instance();
        window->resize(1200, 700);
        window->show();
        MIDI_Port_Module::Initialize_MIDI();
        ASSERT_GE(MIDI_Module::MIDI_OUT_NUMBER, 0);
        ASSERT_GE(MIDI_Module::MIDI_IN_NUMBER, 0);
        ASSERT_TRUE(server->waitForConnections({simOut, simIn}));
        Key_Piano_Module::setChannel(4);
    }

    void TearDown() override
    {
        MIDI_Port_Module::reset();
        Wiring::tearDown();
        simPorts.reset();
        MIDISettings::setFilePathForTests(QString());
        GlbWarning::GlbNoShow = false;
    }

    // Whether the instrument has received these bytes, in this order.
    bool receivedInTime(const char *hexBytes)
    {
        const QByteArray wanted = QByteArray::fromHex(QByteArray(hexBytes).replace(' ', ""));
        return QTest::qWaitFor([&] { return received.contains(wanted); }, 5000);
    }

    QTemporaryDir dir;
    std::unique_ptr<SimInstrument> sim;
    std::unique_ptr<MidiPortLayer> simPorts;
    QByteArray received;
    EditX *window = nullptr;
};

} // namespace

TEST_F(KeyboardEndToEnd, ALetterKeyTypedIntoTheMainWindowPlaysAndEndsItsNote)
{
    QTest::keyPress(window, Qt::Key_Z, {}, -1);
    ASSERT_TRUE(receivedInTime("94 24 64"));
    // Held: the key scan runs and sends nothing more.
    EXPECT_TRUE(window->TimerNote.isActive());
    QTest::qWait(50);
    EXPECT_FALSE(received.contains(QByteArray::fromHex("842464")));
    QTest::keyRelease(window, Qt::Key_Z, {}, -1);
    ASSERT_TRUE(receivedInTime("94 24 64 84 24 64"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->TimerNote.isActive(); }, 1000));
}

TEST_F(KeyboardEndToEnd, TheVPianoFromTheMenuPlaysAndShowsTheInstrumentsNotes)
{
    ASSERT_TRUE(window->commandAvailable(QStringLiteral("OptionsVPiano")));
    window->runCommand(QStringLiteral("OptionsVPiano"));
    ASSERT_TRUE(VPiano::exists());
    VPiano &piano = VPiano::instance();
    EXPECT_TRUE(piano.isVisible());

    const QPoint key0(8, 80);
    QTest::mousePress(piano.GrandP, Qt::LeftButton, {}, key0);
    QTest::mouseRelease(piano.GrandP, Qt::LeftButton, {}, key0);
    ASSERT_TRUE(receivedInTime("94 24 64 84 24 00"));

    // A note the instrument plays on the editor's channel lights its key.
    sim->transmit(QByteArray::fromHex("943064"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return piano.GrandP->KON[12]; }, 5000));
    sim->transmit(QByteArray::fromHex("843000"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !piano.GrandP->KON[12]; }, 5000));
}
