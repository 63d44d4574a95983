#include "keyboard/ui/VPiano.h"
#include "common/TestOutput.h"
#include "keyboard/Key_Play_Module.h"
#include "keyboard/KeyboardSession.h"
#include "keyboard/ui/GrandPiano_Class.h"
#include "keyboard/ui/KeyboardWiring.h"
#include "keyboard/ui/ParameterP.h"
#include "keyboard/ui/StatWin.h"
#include "midi/MidiFixture.h"
#include "model/ProgramSession.h"
#include "setup/Preferences.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPixmap>
#include <QSlider>
#include <QTest>

namespace
{

// The V-Piano over the loopback port, wired as the editor wires it.
class VPianoTest : public MidiTest
{
  protected:
    void SetUp() override
    {
        MidiTest::SetUp();
        KeyboardWiring::install();
        Key_Play_Module::hooks().armKeyScan = [] {};
        VPiano::showPiano();
        w = &VPiano::instance();
        loop->sent.clear();
    }

    void TearDown() override
    {
        SingleWindows::destroyAll();
        MidiTest::TearDown();
    }

    // The middle of a white key's lower half, or of a black key.
    QPoint keyPoint(qint64 key) const
    {
        const qint64 left = w->GrandP->kLeft[size_t(key)];
        return GrandPiano_Class::isBlack(key % 12) ? QPoint(int(left + 5), 30) : QPoint(int(left + 8), 80);
    }

    void press(qint64 key) { QTest::mousePress(w->GrandP, Qt::LeftButton, {}, keyPoint(key)); }
    void drag(qint64 key)
    {
        QMouseEvent move(QEvent::MouseMove, keyPoint(key), w->GrandP->mapToGlobal(keyPoint(key)),
                         Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(w->GrandP, &move);
    }
    void releaseMouse(qint64 key) { QTest::mouseRelease(w->GrandP, Qt::LeftButton, {}, keyPoint(key)); }

    void dragWheel(ParameterP *wheel, int y)
    {
        QTest::mousePress(wheel, Qt::LeftButton, {}, QPoint(8, 40));
        QMouseEvent move(QEvent::MouseMove, QPointF(8, y), wheel->mapToGlobal(QPointF(8, y)), Qt::NoButton,
                         Qt::LeftButton, {});
        QCoreApplication::sendEvent(wheel, &move);
    }

    VPiano *w = nullptr;
};

QColor pixelAt(const QImage &image, QPoint at, qreal ratio)
{
    return image.pixelColor(QPoint(int(at.x() * ratio), int(at.y() * ratio)));
}

} // namespace

TEST_F(VPianoTest, AClickedKeyPlaysAndEndsItsNoteOnTheEditorsChannel)
{
    EXPECT_TRUE(KeyboardSession::current().VPiano_Win);
    EXPECT_EQ(w->LabOct->text(), QStringLiteral(" Oct + 3"));
    press(0);
    EXPECT_EQ(wire(), hex("90 24 64"));
    EXPECT_EQ(w->Stat->text(), QStringLiteral("Play Chn: 1 Key: C3 Vel: 100"));
    EXPECT_TRUE(w->GrandP->KON[0]);
    releaseMouse(0);
    EXPECT_EQ(wire(), hex("90 24 64 80 24 00"));
    EXPECT_FALSE(w->GrandP->KON[0]);
    // The same key again after the release plays again.
    press(0);
    releaseMouse(0);
    EXPECT_EQ(wire(), hex("90 24 64 80 24 00 90 24 64 80 24 00"));
}

TEST_F(VPianoTest, DraggingPressesEachKeyAndTheReleaseEndsThemInKeyOrder)
{
    press(12);
    drag(11);
    drag(10);
    EXPECT_EQ(wire(), hex("90 30 64 90 2f 64 90 2e 64"));
    releaseMouse(10);
    EXPECT_EQ(wire(), hex("90 30 64 90 2f 64 90 2e 64 80 2e 00 80 2f 00 80 30 00"));
}

TEST_F(VPianoTest, IncomingNotesAreShownButNeverEndedByTheWindow)
{
    // A note from the instrument on the editor's channel lights key 12.
    MIDI_Module::SysexFilter(hex("90 30 64"));
    EXPECT_TRUE(w->GrandP->KON[12]);
    // Another channel is not shown.
    MIDI_Module::SysexFilter(hex("91 31 64"));
    EXPECT_FALSE(w->GrandP->KON[13]);
    // The controller keyboard's notes light keys too.
    Key_Play_Module::hooks().lightKey(50);
    EXPECT_TRUE(w->GrandP->KON[14]);
    loop->sent.clear();

    // Clicking the lit key itself sends nothing: it is the key pressed last.
    // Clicking another key plays it; the mouse-up ends only that note.
    press(0);
    releaseMouse(0);
    EXPECT_EQ(wire(), hex("90 24 64 80 24 00"));
    EXPECT_FALSE(w->GrandP->KON[12]) << "released on screen with the others";

    // The instrument's note-off finds nothing left to release.
    MIDI_Module::SysexFilter(hex("80 30 00"));
    EXPECT_FALSE(w->GrandP->KON[12]);
}

TEST_F(VPianoTest, TheSliderSetsOctaveChannelAndVelocity)
{
    auto click = [](QLabel *label) {
        QTest::mousePress(label, Qt::LeftButton);
        QTest::mouseRelease(label, Qt::LeftButton);
    };
    click(w->LabOct);
    EXPECT_EQ(w->Adj, 3);
    EXPECT_EQ(w->Slid->minimum(), 0);
    EXPECT_EQ(w->Slid->maximum(), 6);
    EXPECT_EQ(w->Slid->value(), 3);
    EXPECT_TRUE(w->Slid->isVisible());
    w->Slid->setValue(0);
    EXPECT_EQ(w->Transp, 0);
    EXPECT_EQ(w->LabOct->text(), QStringLiteral(" Oct + 0"));

    click(w->LabVol);
    w->Slid->setValue(0);
    EXPECT_EQ(Preferences::current().MIDIVolume, 0);
    EXPECT_EQ(w->LabVol->text(), QStringLiteral("Vel.0"));
    // Loading the channel range leaves the velocity alone.
    w->Slid->setValue(100);
    click(w->MIDIbox);
    EXPECT_EQ(Preferences::current().MIDIVolume, 100);
    w->Slid->setValue(15);
    EXPECT_EQ(ProgramSession::current().MIDI_CH, 15);
    EXPECT_EQ(w->MIDIbox->text(), QStringLiteral("Chn. 16"));

    press(0);
    releaseMouse(0);
    EXPECT_EQ(wire(), hex("9f 00 64 8f 00 00"));

    // At octave 6 the keys from 56 up send nothing and leave the status line.
    click(w->LabOct);
    w->Slid->setValue(6);
    loop->sent.clear();
    const QString before = w->Stat->text();
    w->GrandP_Key_ON(56);
    w->GrandP_Key_OFF(56);
    EXPECT_TRUE(wire().isEmpty());
    EXPECT_EQ(w->Stat->text(), before);

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(w->Slid, &leave);
    EXPECT_FALSE(w->Slid->isVisible());
    EXPECT_EQ(w->Adj, 3);
}

TEST_F(VPianoTest, WheelsSendModulationAndPitchBend)
{
    EXPECT_EQ(w->WheelC11->Value, 64);
    EXPECT_EQ(w->ModC11->Value, 0);
    dragWheel(w->ModC11, 5);
    EXPECT_EQ(w->ModC11->Value, 127);
    EXPECT_EQ(w->Stat->text(), QStringLiteral("Modul: 127"));
    QTest::mouseRelease(w->ModC11, Qt::LeftButton);
    EXPECT_EQ(w->ModC11->Value, 127) << "the modulation wheel stays";

    dragWheel(w->WheelC11, 200);
    EXPECT_EQ(w->WheelC11->Value, 0);
    // A second step to the same value raises nothing.
    dragWheel(w->WheelC11, 300);
    QTest::mouseRelease(w->WheelC11, Qt::LeftButton);
    EXPECT_EQ(w->WheelC11->Value, 64);
    EXPECT_EQ(w->Stat->text(), QStringLiteral("Pitch: 0"));
    EXPECT_EQ(wire(), hex("b0 01 7f e0 00 00 e0 00 40"));
    // Released at the centre, it still sends the centre.
    QTest::mousePress(w->WheelC11, Qt::LeftButton, {}, QPoint(8, 40));
    QTest::mouseRelease(w->WheelC11, Qt::LeftButton);
    EXPECT_EQ(wire(), hex("b0 01 7f e0 00 00 e0 00 40 e0 00 40"));
}

TEST_F(VPianoTest, TheCanvasFindsTheKeyUnderThePointer)
{
    struct Case {
        qint64 x, y, key;
    };
    const Case cases[] = {{0, 70, 0},  {10, 30, 1},   {10, 63, 0},   {31, 30, 2},
                          {32, 30, 3}, {126, 70, 12}, {125, 10, 11}, {1332, 70, 127}};
    for (const Case &c : cases)
        EXPECT_EQ(w->GrandP->PianoZone(c.x, c.y), c.key) << c.x << "," << c.y;
    // Outside the keys: not taken.
    EXPECT_FALSE(w->GrandP->Event_MouseDown(5, 96));
    EXPECT_FALSE(w->GrandP->Event_MouseDown(-1, 50));
    w->GrandP->PaintKeyDN(128, true);
    EXPECT_EQ(w->GrandP->LastN, -1);
}

TEST_F(VPianoTest, ResizingMovesTheControlsWithTheCanvas)
{
    for (const auto &[width, canvas, labels] : {std::tuple{200, 54, 130}, std::tuple{1480, 1334, 1410}}) {
        w->resize(width, 120);
        EXPECT_EQ(w->GrandP->width(), canvas);
        EXPECT_EQ(w->MIDIbox->x(), labels);
        EXPECT_EQ(w->LabVol->x(), labels);
        EXPECT_EQ(w->LabOct->x(), labels);
        EXPECT_EQ(w->Slid->x(), labels + 48);
    }
}

TEST_F(VPianoTest, ClosingHidesAndTheKeysGoOnLighting)
{
    QTest::mousePress(w->LabOct, Qt::LeftButton);
    QTest::mouseRelease(w->LabOct, Qt::LeftButton);
    w->Slid->setValue(2);
    w->close();
    EXPECT_TRUE(VPiano::exists());
    EXPECT_FALSE(w->isVisible());
    MIDI_Module::SysexFilter(hex("90 18 64"));
    VPiano::showPiano();
    EXPECT_EQ(&VPiano::instance(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Transp, 24);
    EXPECT_EQ(w->Adj, 3);
    EXPECT_TRUE(w->GrandP->KON[0]);
}

TEST_F(VPianoTest, LetterKeysTypedIntoTheWindowPlayAndLightTheirKey)
{
    QTest::keyClick(w, Qt::Key_Z, {}, -1);
    EXPECT_EQ(wire(), hex("90 24 64"));
    EXPECT_TRUE(w->GrandP->KON[0]);
    // The release of the key reaches the key scan.
    EXPECT_FALSE(Key_Play_Module::releaseNotes());
    EXPECT_EQ(wire(), hex("90 24 64 80 24 64"));
    EXPECT_FALSE(w->GrandP->KON[0]);
    // A key note playing does not use is still taken by the window.
    QTest::keyClick(w, Qt::Key_Q);
    EXPECT_EQ(wire(), hex("90 24 64 80 24 64"));
}

TEST_F(VPianoTest, ThePopUpShowsTheNewOctave)
{
    QTest::keyClick(w, Qt::Key_P);
    ASSERT_TRUE(StatWin::exists());
    EXPECT_EQ(StatWin::instance().Stat->text(), QStringLiteral("Octave 2"));
    EXPECT_TRUE(StatWin::instance().Timer1.isActive());
    // Typed into the pop-up, a letter still plays.
    QTest::keyClick(&StatWin::instance(), Qt::Key_Z);
    EXPECT_EQ(wire(), hex("90 30 64"));
    StatWin::instance().Timer1_Action();
    EXPECT_FALSE(StatWin::exists());
}

TEST_F(VPianoTest, Picture)
{
    MIDI_Module::SysexFilter(hex("90 24 64"));
    MIDI_Module::SysexFilter(hex("90 2b 64"));
    MIDI_Module::SysexFilter(hex("90 31 64"));
    w->showState();
    for (qreal ratio : {1.0, 2.0}) {
        QPixmap pm(w->size() * ratio);
        pm.setDevicePixelRatio(ratio);
        w->render(&pm);
        EXPECT_TRUE(pm.save(testOutputPath(QStringLiteral("vpiano_%1x.png").arg(int(ratio)))));
        const QImage image = pm.toImage();
        const QPoint origin = w->GrandP->pos();
        // Key 0 (pressed) against key 2 (released), both white; key 13
        // (pressed) against key 15 (released), both black.
        EXPECT_NE(pixelAt(image, origin + QPoint(8, 80), ratio),
                  pixelAt(image, origin + QPoint(26, 80), ratio));
        EXPECT_EQ(pixelAt(image, origin + QPoint(26, 80), ratio),
                  pixelAt(image, origin + QPoint(44, 80), ratio));
        EXPECT_NE(pixelAt(image, origin + QPoint(142, 30), ratio),
                  pixelAt(image, origin + QPoint(126 + 37, 30), ratio));
        // A black key is drawn over the white keys beside it.
        EXPECT_LT(pixelAt(image, origin + QPoint(126 + 37, 30), ratio).lightness(), 80);
    }
    // Every label's text fits its box.
    for (QLabel *l : w->findChildren<QLabel *>()) {
        const QRect need = l->fontMetrics().boundingRect(l->text());
        EXPECT_LE(need.width(), l->width()) << l->text().toStdString();
        EXPECT_LE(l->fontMetrics().height(), l->height()) << l->text().toStdString();
    }
}
