#include "EditorOverJack.h"

#include "keyboard/ui/GrandPiano_Class.h"
#include "keyboard/ui/VPiano.h"
#include "midi/MIDI_Module.h"
#include "model/Key_Piano_Module.h"
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <QTest>

namespace
{

// The keys play on channel 4, so that the notes the instrument receives show
// the channel they were sent on.
class KeyboardEndToEnd : public EditorOverJack
{
  protected:
    void SetUp() override
    {
        EditorOverJack::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_GE(MidiSession::current().ports.MIDI_IN_NUMBER, 0);
        Key_Piano_Module::setChannel(4);
    }

    // Whether the instrument has received these bytes, in this order.
    bool receivedInTime(const char *hexBytes)
    {
        return EditorOverJack::receivedInTime(QByteArray::fromHex(QByteArray(hexBytes).replace(' ', "")));
    }
};

} // namespace

TEST_F(KeyboardEndToEnd, ALetterKeyTypedIntoTheMainWindowPlaysAndEndsItsNote)
{
    QTest::keyPress(window, Qt::Key_Z, {}, -1);
    ASSERT_TRUE(receivedInTime("94 24 64"));
    // Held: the key scan runs and sends nothing more.
    EXPECT_TRUE(window->TimerNote.isActive());
    QSignalSpy scans(&window->TimerNote, &QTimer::timeout);
    EXPECT_TRUE(QTest::qWaitFor([&scans] { return scans.size() >= 2; }, 5000));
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
