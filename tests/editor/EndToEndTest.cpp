#include "EditorFixture.h"
#include "common/BankEdits.h"

#include "midi/MIDI_Module.h"
#include "model/BankNames.h"
#include "model/CwkVirCont.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "model/Zov_2_Module.h"
#include "widgets/ui/CwkVirContPainter.h"

#include <QMouseEvent>

namespace
{
void mouse(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
} // namespace

// A knob dragged on the panel: the edit buffer takes the value and the
// instrument is sent the NRPN; a received NRPN turns the knob on the panel.
TEST_F(PanelTest, AKnobDragEditsAndSendsAndAReceivedNrpnMovesTheKnob)
{
    layOut(false, 1.0f, 1900, 1236);
    Section_Class *filter = voc->EdPA()->ParSection(5);
    ASSERT_TRUE(filter->isVisible);
    CwkVirCont &cutoff = *ProgramSession::current().ParV[22];
    const QRect r = PanelControls::rectOf(cutoff);
    const qint64 before = cutoff.xValue;
    loop->sent.clear();

    const QPoint grab = r.center();
    mouse(filter, QEvent::MouseButtonPress, grab, Qt::LeftButton);
    for (int dy = 4; dy <= 40; dy += 4)
        mouse(filter, QEvent::MouseMove, grab - QPoint(0, dy), Qt::LeftButton);
    mouse(filter, QEvent::MouseButtonRelease, grab - QPoint(0, 40), Qt::NoButton);

    ASSERT_NE(cutoff.xValue, before);
    EXPECT_EQ(editByte(0, 22), cutoff.xValue);
    // The last message on the wire is the NRPN of parameter 22 with the knob's value.
    ASSERT_FALSE(loop->sent.isEmpty());
    const QByteArray w = wire();
    const QByteArray nrpn = hex("B0 63 00 B0 62 16 B0 06 00 B0 26").append(char(cutoff.xValue));
    EXPECT_TRUE(w.endsWith(nrpn)) << w.toHex(' ').toStdString();

    // The instrument turns the resonance: the knob on the panel follows.
    CwkVirCont &resonance = *ProgramSession::current().ParV[23];
    QApplication::processEvents();
    const QImage shownBefore = filter->grab().toImage().copy(PanelControls::rectOf(resonance));
    loop->inject(MidiInputRole::In, hex("B0 63 00 B0 62 17 B0 06 00 B0 26 5A"));
    MIDI_Module::runTimer(MIDITimer::PArMIDI);
    QApplication::processEvents();
    EXPECT_EQ(resonance.xValue, 0x5A);
    EXPECT_EQ(editByte(0, 23), 0x5A);
    EXPECT_NE(filter->grab().toImage().copy(PanelControls::rectOf(resonance)), shownBefore);
}

// One edit sets its control once: the model takes the value into the table
// as it stores the byte and announces it; the panel paints the control
// without setting it a second time.
TEST_F(PanelTest, AnEditSetsItsControlOnceAndThePanelPaintsIt)
{
    layOut(false, 1.0f, 1900, 1236);
    Section_Class *filter = voc->EdPA()->ParSection(5);
    ASSERT_TRUE(filter->isVisible);
    CwkVirCont &cutoff = *ProgramSession::current().ParV[22];
    const QRect r = PanelControls::rectOf(cutoff);
    QApplication::processEvents();
    const QImage before = filter->grab().toImage().copy(r);

    int texts = 0;
    int pictures = 0;
    CwkVirContHooks &h = CwkVirCont::hooks();
    h.SndValDes = [&](qint64 param, qint64 value) {
        texts += param == cutoff.Param;
        return Zov_2_Module::SndValDes(param, value);
    };
    h.PaintCnt = [&](CwkVirCont &c) {
        pictures += &c == &cutoff;
        CwkVirContPainter::PaintCnt(c);
    };
    const qint64 asked = cutoff.xValue == 100 ? 90 : 100;
    cutoff.chValue = asked;
    cutoff.Send_Change();
    QApplication::processEvents();

    EXPECT_EQ(cutoff.xValue, asked);
    EXPECT_EQ(editByte(0, 22), asked);
    // The hooks outlive the test: they go back before the counters go.
    h.SndValDes = [](qint64 param, qint64 value) { return Zov_2_Module::SndValDes(param, value); };
    h.PaintCnt = &CwkVirContPainter::PaintCnt;
    EXPECT_EQ(texts, 1);
    EXPECT_EQ(pictures, 1);
    EXPECT_NE(filter->grab().toImage().copy(r), before);
}

TEST_F(PanelTest, AChangedParameterReachesItsControlMirrorAndGraph)
{
    layOut(false, 1.0f, 1900, 1236);
    VAV_Mode_Module::Change_Edit_SD(1, false);
    VAV_Mode_Module::Change_Edit_LU(1, false);
    voc->Change_ViewMode(false, 1.0f, false);
    struct Case {
        qint64 index, value;
        qint64 control;
    } cases[] = {{519, 33, 5512}, {24, 2, 5001}, {574, 90, -1}, {61, 12, -1}};
    // Each value goes into its edit buffer, which sets the controls and
    // announces them; the panels paint them and the graphs move their points.
    for (const Case &c : cases)
        ProgramSession::current().editParameter(c.index, c.value);
    EXPECT_EQ(ProgramSession::current().ParV[5512]->xValue, 33);
    EXPECT_EQ(ProgramSession::current().ParV[5001]->xValue, 2);
    EXPECT_EQ(voc->EdPB()->EnvA(0)->ValueX[2], 90);
    EXPECT_EQ(voc->EdPA()->EnvA(1)->ValueX[1], 12);
}
