/*
 * Exercises the panel of global settings and the reminder window that goes with it. A fresh panel
 * is built for each test over the session's parameter table; presses, moves and wheel turns reach
 * it through Qt events or by calling its handlers directly. The outcome is read from three sides:
 * the values and captions in the session's MprV slots, the bytes collected in loop->sent, and the
 * number of menus opened. The picture tests save what is drawn at two pixel ratios and check that
 * the texts fit.
 */
#include "common/TestOutput.h"
#include "model/Key_Piano_Module.h"
#include "model/ProgramSession.h"
#include "setup/SetupFixture.h"
#include "setup/ui/GlbWarning.h"
#include "setup/ui/Glob_Con.h"
#include "widgets/ui/Graph_Module.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace
{

// The set-up fixture with the panel of global settings drawn over it.
class GlobalPanelTest : public GlobalTest
{
  protected:
    void SetUp() override
    {
        // The panel picks up its settings from the session while it is constructed, so the session
        // has to be ready first.
        GlobalTest::SetUp();
        Graph_Module::MakeGrayBack();
        panel = std::make_unique<Glob_Con>();
    }

    void TearDown() override
    {
        // The panel goes before the base fixture takes down what it was built on.
        panel.reset();
        // The flag is static and would otherwise carry over into the next test.
        GlbWarning::GlbNoShow = false;
        GlobalTest::TearDown();
    }

    std::unique_ptr<Glob_Con> panel;
};

} // namespace

TEST_F(GlobalPanelTest, ListsTheTwentySevenSettings)
{
    EXPECT_EQ(panel->CntNo.size(), 27);
    // ParEnd is the last index into CntNo, 27 - 1 = 26. The entries are parameter numbers with
    // gaps, since 27 of them reach up to 33.
    EXPECT_EQ(panel->ParEnd, 26);
    EXPECT_EQ(panel->CntNo.front(), 0);
    EXPECT_EQ(panel->CntNo.back(), 33);
}

TEST_F(GlobalPanelTest, HitsOnlyTheInsideOfABox)
{
    // The left and top edges lie outside a box, while its last column and row lie inside: 160 < x
    // < 270 and 62 < y < 84. So 269, 83 hits and 160, 70 does not; -1 means no box.
    struct Case {
        qint64 x, y;
        qint64 hit;
    };
    // "MIDI Channel" is the box at 160, 62, 110 x 22.
    const Case cases[] = {
        {165, 70, 2},  {269, 83, 2},  {160, 70, -1}, {270, 70, -1}, {165, 62, -1},
        {165, 84, -1}, {100, 70, -1}, {5, 5, -1},    {721, 35, 14}, {869, 35, 14},
    };
    for (const Case &c : cases)
        EXPECT_EQ(panel->FindControl(c.x, c.y), c.hit) << c.x << "," << c.y;
    EXPECT_FALSE(panel->Event_MouseDown(100, 70)) << "a caption takes no press";
}

TEST_F(GlobalPanelTest, ClickChoosesAValueAndSendsIt)
{
    answer = 4; // "Channel 4"
    QTest::mouseMove(panel.get(), QPoint(200, 70));
    QTest::mousePress(panel.get(), Qt::LeftButton, {}, QPoint(200, 70));
    QTest::mouseRelease(panel.get(), Qt::LeftButton, {}, QPoint(600, 20));
    EXPECT_EQ(menus, 1) << "the press stays with its box wherever the release is";
    EXPECT_EQ(ProgramSession::current().MprV[2]->xCaption, QStringLiteral("Channel 4"));
    // Asserted, because at(3) below needs four messages.
    ASSERT_EQ(loop->sent.size(), 4);
    // Controller 26 hex carries the new value, 4. The status byte B0 is still channel 1, not the
    // channel just chosen.
    EXPECT_EQ(loop->sent.at(3), QByteArray::fromHex("B02604"));
    // MIDI_CH counts from 0, so "Channel 4" is stored as 3.
    EXPECT_EQ(ProgramSession::current().MIDI_CH, 3);
    // A press in the box's bottom rows is not taken.
    QTest::mousePress(panel.get(), Qt::LeftButton, {}, QPoint(200, 81));
    // FindControl would accept y = 81, yet the press handler does not, and a release well inside
    // the box cannot make up for it.
    QTest::mouseRelease(panel.get(), Qt::LeftButton, {}, QPoint(200, 70));
    EXPECT_EQ(menus, 1);
}

TEST_F(GlobalPanelTest, ProtectedSettingsAreRefusedWithAMessage)
{
    // "MIDI Output" at 160, 318.
    EXPECT_FALSE(panel->Event_MouseDown(200, 325));
    // isHidden reads the label's own state; isVisible would stay false while the panel itself is
    // not shown.
    EXPECT_FALSE(panel->Stat->isHidden());
    EXPECT_EQ(panel->Stat->text(),
              QStringLiteral("Changing MIDI Output may affect operation of the editor. Change "
                             "this settting manually."));
    EXPECT_TRUE(panel->TimerStat.isActive());
    EXPECT_EQ(panel->TimerStat.interval(), 1500);
    // Called directly, to spare the test the 1500 ms wait.
    panel->TimerStat_Action();
    EXPECT_TRUE(panel->Stat->isHidden());
    panel->Event_MouseMove(200, 325);
    EXPECT_FALSE(panel->Event_MouseWheel(0, 0, 0, 120));
    EXPECT_FALSE(panel->Stat->isHidden());
    EXPECT_EQ(menus, 0);
    EXPECT_TRUE(loop->sent.isEmpty());
}

TEST_F(GlobalPanelTest, WheelActsWhereThePointerLastMoved)
{
    EXPECT_FALSE(panel->Event_MouseWheel(200, 70, 0, 120)) << "no move yet: looks at 0, 0";
    EXPECT_TRUE(loop->sent.isEmpty());
    panel->Event_MouseMove(200, 70); // "MIDI Channel"
    panel->Event_MouseWheel(500, 300, 0, 120);
    // The wheel came in at 500, 300, but the setting under the last move, 200, 70, is the one
    // raised.
    EXPECT_EQ(ProgramSession::current().MprV[2]->xValue, 1);
    EXPECT_EQ(ProgramSession::current().MprV[27]->xValue, 0);
    EXPECT_EQ(loop->sent.size(), 4);
}

TEST_F(GlobalPanelTest, DumpsAndReceivedParametersShowOnThePanel)
{
    // One byte for each parameter number, 0 to 33.
    QByteArray values(34, '\0');
    values[14] = 40;
    values[3] = 2;
    Global_Module::Main_Dump(dump(values));
    // Captions of this list count from 1, so value 40 shows as 41.
    EXPECT_EQ(ProgramSession::current().MprV[14]->xCaption, QStringLiteral("41. Emp Tibetan"));
    EXPECT_EQ(ProgramSession::current().MprV[3]->xCaption, QStringLiteral("Jump"));
    Global_Module::MAIN_Parameter(1297, 1);
    EXPECT_EQ(ProgramSession::current().MprV[19]->xCaption, QStringLiteral("Reverse"));
    // Values that came from the instrument must not be sent back to it.
    EXPECT_TRUE(loop->sent.isEmpty());
}

TEST_F(GlobalPanelTest, EmptyTableDrawsTitleOnly)
{
    // The table is emptied before the second panel is built, because ParEnd is settled in the
    // constructor. The slots get blank objects, not null pointers.
    ProgramSession::current().MAIN_PAR.fill(0);
    for (auto &slot : ProgramSession::current().MprV)
        slot = std::make_unique<VirMainCont>();
    Glob_Con empty;
    EXPECT_EQ(empty.ParEnd, -1);
    EXPECT_FALSE(empty.Event_MouseDown(200, 70));
    empty.Event_MouseMove(200, 70);
    EXPECT_FALSE(empty.Event_MouseWheel(0, 0, 0, 120));
    QImage img(empty.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter g(&img);
    empty.PaintBUFF(g);
}

TEST_F(GlobalPanelTest, Picture)
{
    const QByteArray values =
        QByteArray::fromHex("0C0204000101000101010100000110010000000100020002010200030200000000");
    Global_Module::Main_Dump(dump(values));
    panel->show();
    for (qreal dpr : {1.0, 2.0}) {
        QImage img(panel->size() * dpr, QImage::Format_ARGB32_Premultiplied);
        // With the ratio set, the panel paints in the same logical coordinates at both sizes.
        img.setDevicePixelRatio(dpr);
        QPainter g(&img);
        panel->PaintBUFF(g);
        // Painting has to end before the image is saved.
        g.end();
        EXPECT_TRUE(img.save(testOutputPath(QStringLiteral("global_panel_%1x.png").arg(int(dpr)))));
    }
    // Every value text of every setting fits its box.
    QFont f = QGuiApplication::font();
    f.setPixelSize(8);
    for (qint64 k : panel->CntNo) {
        const VirMainCont &e = *ProgramSession::current().MprV[size_t(k)];
        // Max is itself a valid value, hence <=. Six pixels of the width stay free: a box 110 wide
        // allows 104 for its text.
        for (qint64 v = 0; v <= e.Max; ++v)
            EXPECT_LE(QFontMetrics(f).horizontalAdvance(Global_Module::MainValDes(k, v)), e.Width - 6)
                << k << "/" << v;
    }
}

TEST_F(GlobalPanelTest, ReminderUntilTheUserDeclinesIt)
{
    GlbWarning &w = GlbWarning::instance();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Global Settings"));
    EXPECT_EQ(w.size(), QSize(362, 115));
    EXPECT_TRUE(w.PushButton1->isDefault());
    w.CheckBox1->setChecked(true);
    w.CheckBox1->setChecked(false);
    EXPECT_TRUE(GlbWarning::GlbNoShow) << "unchecking again does not bring it back";
    w.PushButton1_Action();
    // Deferred deletion needs this explicit push, as no event loop is running here to carry it
    // out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(GlbWarning::exists());

    GlbWarning::remind();
    EXPECT_FALSE(GlbWarning::exists());

    GlbWarning::GlbNoShow = false;
    bool shown = false;
    // Armed before remind(), which runs events before it returns; the callback looks at the window
    // and closes it from within that call.
    QTimer::singleShot(0, [&] {
        shown = GlbWarning::exists() && GlbWarning::instance().isVisible();
        GlbWarning::instance().close();
    });
    GlbWarning::remind();
    EXPECT_TRUE(shown);
    // Closing the window without touching the check box does not count as declining.
    EXPECT_FALSE(GlbWarning::GlbNoShow);
}

TEST_F(GlobalPanelTest, ReminderPicture)
{
    GlbWarning &w = GlbWarning::instance();
    w.show();
    for (qreal dpr : {1.0, 2.0}) {
        QPixmap pm(w.size() * dpr);
        pm.setDevicePixelRatio(dpr);
        w.render(&pm);
        EXPECT_TRUE(pm.save(testOutputPath(QStringLiteral("global_reminder_%1x.png").arg(int(dpr)))));
    }
    // The height of 1000 is only ample room, so the wrapped text is measured in full at the
    // label's width.
    const QRect need = w.StaticText1->fontMetrics().boundingRect(QRect(0, 0, w.StaticText1->width(), 1000),
                                                                 Qt::TextWordWrap, w.StaticText1->text());
    EXPECT_LE(need.height(), w.StaticText1->height());
    w.close();
}
