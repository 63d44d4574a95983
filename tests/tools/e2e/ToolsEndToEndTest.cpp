#include "JackSuite.h"
#include "SimOverJack.h"
#include "app/ResetAll.h"
#include "app/ui/Wiring.h"
#include "editor/ui/EditX.h"
#include "midi/MIDISettings.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "model/CwkVirCont.h"
#include "model/Declarations.h"
#include "model/Stack_Module.h"
#include "model/Zov_2_Module.h"
#include "setup/ui/GlbWarning.h"
#include "tools/ui/MousePad.h"
#include "tools/ui/PadControl.h"
#include "tools/ui/PatchMaker.h"
#include "tools/ui/PatchMakerControls.h"
#include "widgets/ui/CwkBut.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{

// The editor wired as main() wires it, its MIDI OUT and IN on the simulated
// instrument's JACK ports; every byte the instrument receives is kept.
class ToolsEndToEnd : public JackSuite
{
  protected:
    void SetUp() override
    {
        JackSuite::SetUp();
        if (HasFatalFailure())
            return;
        resetAndStartUp();
        Stack_Module::make_STACK();
        Declarations::MACX = true;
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
        ASSERT_TRUE(server->waitForConnections({simOut, simIn}));
    }

    void TearDown() override
    {
        MIDI_Port_Module::reset();
        Wiring::tearDown();
        simPorts.reset();
        MIDISettings::setFilePathForTests(QString());
        GlbWarning::GlbNoShow = false;
    }

    // Whether the instrument has received the NRPN number's select pair
    // (controllers 99 and 98) followed by this value (controller 6).
    bool nrpnReceived(qint64 nrpn, qint64 value)
    {
        return QTest::qWaitFor(
            [&] {
                for (int i = 0; i + 8 < received.size(); ++i)
                    if ((quint8(received[i]) & 0xF0) == 0xB0 && received[i + 1] == 99 &&
                        received[i + 2] == char(nrpn >> 7) && received[i + 4] == 98 &&
                        received[i + 5] == char(nrpn & 0x7F) && received[i + 7] == 6 &&
                        received[i + 8] == char(value >> 7))
                        return true;
                return false;
            },
            5000);
    }

    static CwkVirCont &par(qint64 n) { return *Zov_2_Module::ParV[size_t(n)]; }

    QTemporaryDir dir;
    std::unique_ptr<SimInstrument> sim;
    std::unique_ptr<MidiPortLayer> simPorts;
    QByteArray received;
    EditX *window = nullptr;
};

TEST_F(ToolsEndToEnd, DraggingThePadSendsItsParametersToTheInstrument)
{
    ASSERT_TRUE(window->commandAvailable(QStringLiteral("OptionsXYPad")));
    window->runCommand(QStringLiteral("OptionsXYPad"), 0);
    ASSERT_TRUE(MousePad::exists());
    PadControl *pad = MousePad::instance().PadC;
    ASSERT_EQ(pad->Presets->Caption, "LFO Depth");

    QTest::mousePress(pad->P_A_D, Qt::LeftButton, {}, QPoint(0, 0));
    QMouseEvent move(QEvent::MouseMove, QPointF(120, 30), pad->P_A_D->mapToGlobal(QPointF(120, 30)),
                     Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(pad->P_A_D, &move);
    QTest::mouseRelease(pad->P_A_D, Qt::LeftButton, {}, QPoint(120, 30));

    EXPECT_TRUE(nrpnReceived(par(31).NRPN, par(31).xValue));
    EXPECT_TRUE(nrpnReceived(par(32).NRPN, par(32).xValue));
    EXPECT_GT(par(31).xValue, 0);
}

TEST_F(ToolsEndToEnd, APatchMakerVoiceChoiceReachesTheInstrumentAsOneEditBufferDump)
{
    ASSERT_TRUE(window->commandAvailable(QStringLiteral("SoundGeneratorsPatchMaker")));
    window->runCommand(QStringLiteral("SoundGeneratorsPatchMaker"), 0);
    ASSERT_TRUE(PatchMaker::exists());
    PatchMaker &pm = PatchMaker::instance();
    received.clear();
    pm.GroupPrgA[0]->SelectItem(1, 9);
    const QByteArray dumpHead = QByteArray::fromHex("f0105803");
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.contains(dumpHead); }, 5000));
    QTest::qWait(400);
    EXPECT_EQ(received.count(dumpHead), 1);
    const int at = int(received.indexOf(dumpHead));
    EXPECT_EQ(received.mid(at).size() >= 597, true);
    EXPECT_EQ(quint8(received[at + 596]), 0xF7);
}

} // namespace
