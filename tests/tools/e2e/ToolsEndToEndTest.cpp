/*
 * Runs the X-Y pad and the patch maker inside the whole editor and checks the MIDI bytes that
 * reach the instrument's end. Each test opens its tool through the main window's command, works
 * its controls, then searches the bytes gathered in `received`. Those bytes arrive some time after
 * the action, so the tests wait for them for up to five seconds.
 */
#include "EditorOverJack.h"
#include "library/Libraries.h"
#include "model/CwkVirCont.h"
#include "model/ProgramSession.h"
#include "model/Zov_2_Module.h"
#include "tools/ui/MousePad.h"
#include "tools/ui/PadControl.h"
#include "tools/ui/PatchMaker.h"
#include "tools/ui/PatchMakerControls.h"
#include "widgets/ui/CwkBut.h"

namespace
{

class ToolsEndToEnd : public EditorOverJack
{
  protected:
    // Whether the instrument has received the NRPN number's select pair
    // (controllers 99 and 98) followed by this value's two halves
    // (controllers 6 and 38), each controller with its status byte.
    bool nrpnReceived(qint64 nrpn, qint64 value)
    {
        // Controllers carry seven bits, so numbers and values are split in two: 200 goes out as 1
        // and 72.
        const char expected[] = {99, char(nrpn >> 7),  98, char(nrpn & 0x7F),
                                 6,  char(value >> 7), 38, char(value & 0x7F)};
        return QTest::qWaitFor(
            [&] {
                // Looks at each offset for twelve bytes in a row, four messages of three bytes,
                // hence the 11 in the bound. The mask drops the channel, so a controller message
                // on any channel matches, but another message in between does not.
                for (qsizetype i = 0; i + 11 < received.size(); ++i) {
                    bool match = true;
                    for (int k = 0; k < 4 && match; ++k)
                        match = (quint8(received[i + 3 * k]) & 0xF0) == 0xB0 &&
                                received[i + 3 * k + 1] == expected[2 * k] &&
                                received[i + 3 * k + 2] == expected[2 * k + 1];
                    if (match)
                        return true;
                }
                return false;
            },
            5000);
    }

    // The slot is dereferenced unchecked, so n must be a parameter that exists.
    static CwkVirCont &par(qint64 n) { return *ProgramSession::current().ParV[size_t(n)]; }
};

TEST_F(ToolsEndToEnd, DraggingThePadSendsItsParametersToTheInstrument)
{
    ASSERT_TRUE(window->commandAvailable(QStringLiteral("OptionsXYPad")));
    window->runCommand(QStringLiteral("OptionsXYPad"), 0);
    ASSERT_TRUE(MousePad::exists());
    PadControl *pad = MousePad::instance().PadC;
    ASSERT_EQ(pad->Presets->Caption, "LFO Depth");

    QTest::mousePress(pad->P_A_D, Qt::LeftButton, {}, QPoint(0, 0));
    // A move has no button of its own, but the left one must be given as held for it to count as a
    // drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(120, 30), pad->P_A_D->mapToGlobal(QPointF(120, 30)),
                     Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(pad->P_A_D, &move);
    QTest::mouseRelease(pad->P_A_D, Qt::LeftButton, {}, QPoint(120, 30));

    // The values are read from the model after the drag, so this compares the model with what was
    // sent. The last check rules out a drag that left the parameter at 0.
    EXPECT_TRUE(nrpnReceived(par(31).NRPN, par(31).xValue));
    EXPECT_TRUE(nrpnReceived(par(32).NRPN, par(32).xValue));
    EXPECT_GT(par(31).xValue, 0);
}

TEST_F(ToolsEndToEnd, APatchMakerVoiceChoiceReachesTheInstrumentAsOneEditBufferDump)
{
    ASSERT_TRUE(window->commandAvailable(QStringLiteral("SoundGeneratorsPatchMaker")));
    window->runCommand(QStringLiteral("SoundGeneratorsPatchMaker"), 0);
    ASSERT_TRUE(PatchMaker::exists());
    PatchMaker &pm = PatchMaker::instance(libraries);
    // Drops what opening the tool sent, so the count below concerns this one choice.
    received.clear();
    pm.GroupPrgA[0]->SelectItem(1, 9);
    const QByteArray dumpHead = QByteArray::fromHex("f0105803");
    // The whole dump has arrived, and the delay's timer has nothing left to send.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return received.contains(dumpHead) && received.mid(received.indexOf(dumpHead)).size() >= 597; },
        5000));
    EXPECT_FALSE(pm.TimerSend.isActive());
    EXPECT_EQ(received.count(dumpHead), 1);
    const int at = int(received.indexOf(dumpHead));
    EXPECT_EQ(received.mid(at).size() >= 597, true);
    // F0 opens a system exclusive message and F7 closes it, so a dump of 597 bytes ends at offset
    // 596.
    EXPECT_EQ(quint8(received[at + 596]), 0xF7);
}

} // namespace
