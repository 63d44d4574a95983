// The X-Y pad and its window: what a drag sends, the assignment and preset
// menus and wheels, the timed reset, and the window's set-up file.
#include "tools/ui/PadControl.h"
#include "ToolsUiFixture.h"
#include "base/AtomicFile.h"
#include "base/Dialogs.h"
#include "base/PrefStore_Module.h"
#include "common/FileBytes.h"
#include "common/TestOutput.h"
#include "model/BankNames.h"
#include "model/Declarations.h"
#include "model/ProgramSession.h"
#include "model/VAV_Module.h"
#include "model/VAV_Program.h"
#include "tools/GeneratParClass.h"
#include "tools/PadPresetClass.h"
#include "tools/ui/MousePad.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/LedCheck.h"
#include <QVector>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QTest>
#include <QWheelEvent>
#include <optional>

namespace
{

class PadControlTest : public ToolsUiTest
{
  protected:
    void SetUp() override
    {
        ToolsUiTest::SetUp();
        // The editor runs with the Mac's behaviour (start-up sets it).
        ProgramSession::current().MACX = true;
        host.resize(200, 380);
        pad = new PadControl(&host);
        pad->move(9, 0);
        host.show();
        pad->Open();
        loop->sent.clear();
    }

    void TearDown() override
    {
        delete pad;
        ToolsUiTest::TearDown();
    }

    void press(QPoint at) { QTest::mousePress(pad->P_A_D, Qt::LeftButton, {}, at); }
    void drag(QPoint to)
    {
        QMouseEvent move(QEvent::MouseMove, to, pad->P_A_D->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         {});
        QCoreApplication::sendEvent(pad->P_A_D, &move);
    }
    void release(QPoint at) { QTest::mouseRelease(pad->P_A_D, Qt::LeftButton, {}, at); }

    // A wheel turn toward the user (forward) or away from the user.
    static void wheel(QWidget *w, bool towardUser)
    {
        QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(),
                      QPoint(0, towardUser ? -120 : 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w, &e);
    }

    static qint64 edited(qint64 parameter)
    {
        return quint8(ProgramSession::current().programEdit(0)->Data[int(parameter)]);
    }

    QWidget host;
    PadControl *pad = nullptr;
};

TEST_F(PadControlTest, OpensOnTheFirstFactoryPresetWithTheCrossHairAtTheCorner)
{
    EXPECT_EQ(pad->Presets->Caption, "LFO Depth");
    EXPECT_EQ(pad->Pad_X_assign_A->Caption, par(31).getCaption());
    EXPECT_EQ(pad->Pad_Y_assign_B->Caption, "NONE");
    EXPECT_EQ(pad->Pad_X, 0);
    EXPECT_EQ(pad->Pad_Y, 0);
    EXPECT_EQ(pad->P_A_D->geometry(), QRect(7, 4, 170, 170));
    // The timed reset starts off on the Mac and on elsewhere.
    EXPECT_FALSE(pad->ResetB->Value);
    EXPECT_TRUE(loop->sent.isEmpty());
    ProgramSession::current().MACX = false;
    PadControl other;
    other.Open();
    EXPECT_TRUE(other.ResetB->Value);
}

TEST_F(PadControlTest, ADragSendsAnAxisOnlyWhenItsFirstValueMoves)
{
    press(QPoint(0, 0));
    EXPECT_TRUE(loop->sent.isEmpty()) << "a press applies no point";

    drag(QPoint(85, 85));
    const qint64 xa = PadMath::slotValue(par(31).Max, 85);
    const qint64 xb = PadMath::slotValue(par(58).Max, 85);
    const qint64 ya = PadMath::slotValue(par(32).Max, 170 - 85);
    // Each goes the panel knob's way (the second horizontal one is linked
    // to the stack, so only its control shows it here).
    EXPECT_EQ(edited(31), xa);
    EXPECT_EQ(par(58).xValue, xb);
    EXPECT_EQ(edited(32), ya);
    ASSERT_EQ(nrpnsSent().size(), 3);
    EXPECT_EQ(nrpnsSent()[0], par(31).NRPN);
    EXPECT_EQ(nrpnsSent()[2], par(32).NRPN);
    EXPECT_EQ(pad->Pad_X, 85);
    EXPECT_EQ(pad->Pad_Y, 85);

    // Straight down at the same x: only the vertical pair (YB is none).
    loop->sent.clear();
    drag(QPoint(85, 170));
    EXPECT_EQ(nrpnsSent(), (QList<qint64>{par(32).NRPN}));
    EXPECT_EQ(edited(32), 0);

    // Past the edges the point stays on the field: x 170 is the top of the range.
    loop->sent.clear();
    drag(QPoint(400, 500));
    EXPECT_EQ(pad->XXX, 170);
    EXPECT_EQ(pad->YYY, 170);
    EXPECT_EQ(edited(31), PadMath::slotValue(par(31).Max, 170));
    ASSERT_EQ(nrpnsSent().size(), 2);
    EXPECT_EQ(nrpnsSent()[0], par(31).NRPN);

    loop->sent.clear();
    release(QPoint(400, 500));
    EXPECT_TRUE(loop->sent.isEmpty()) << "a release applies no point";
}

TEST_F(PadControlTest, AClickWithoutMovementSendsNothing)
{
    press(QPoint(50, 50));
    release(QPoint(50, 50));
    EXPECT_TRUE(loop->sent.isEmpty());
    EXPECT_EQ(pad->Pad_X, 0);
}

TEST_F(PadControlTest, WithTheTimedResetOnTheLatestPointGoesOutEveryTenthOfASecond)
{
    pad->ResetB->Value = true;
    press(QPoint(0, 0));
    drag(QPoint(30, 30));
    drag(QPoint(60, 40));
    EXPECT_TRUE(loop->sent.isEmpty()) << "nothing before the timer acts";
    EXPECT_TRUE(pad->TimePar.isActive());
    ASSERT_TRUE(QTest::qWaitFor([this] { return pad->Pad_X == 60; }, 5000)) << pad->Pad_X;
    EXPECT_EQ(pad->Pad_Y, 40);
    EXPECT_FALSE(nrpnsSent().isEmpty());

    release(QPoint(60, 40));
    EXPECT_FALSE(pad->TimePar.isActive());
    loop->sent.clear();
    QMouseEvent hover(QEvent::MouseMove, QPointF(120, 120), pad->P_A_D->mapToGlobal(QPointF(120, 120)),
                      Qt::NoButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(pad->P_A_D, &hover); // no button held after the release: ignored
    QCoreApplication::processEvents();
    EXPECT_FALSE(pad->TimePar.isActive());
    EXPECT_TRUE(loop->sent.isEmpty());
}

TEST_F(PadControlTest, TheAssignmentWheelRunsThroughNoneAndTheUsableRowsOnly)
{
    CwkBut *yb = pad->Pad_Y_assign_B;
    const qint64 lastUsable = pad->PadPC->GPC->GenUsablePar_Count;
    const struct {
        qint64 from;
        bool towardUser;
        qint64 to;
    } steps[] = {
        {-1, true, 0}, {0, false, -1}, {-1, false, -1}, {lastUsable, true, lastUsable}, {5, true, 6}};
    for (const auto &s : steps) {
        SCOPED_TRACE(testing::Message() << s.from << (s.towardUser ? " forward" : " back"));
        pad->Set_PadY_B(s.from);
        wheel(yb, s.towardUser);
        EXPECT_EQ(yb->tag, s.to);
        EXPECT_EQ(pad->PadPC->get_Pad_YB(), s.to);
        EXPECT_EQ(yb->Caption, pad->Get_ParDescription(s.to));
    }
    EXPECT_EQ(pad->Get_ParDescription(-1), "NONE");
    EXPECT_EQ(pad->Get_ParDescription(pad->PadPC->GPC->GenPar_Count + 1), "NONE");
}

TEST_F(PadControlTest, TheAssignmentMenuListsParametersByGroupAndKeepsAChangedFactoryPreset)
{
    // Choose the filter frequency from its group's submenu for XA of "Filter".
    pad->Set_Preset(1);
    const QString filterGroup = VAV_Module::ParGroupName(par(22).Group);
    answerMenus({filterGroup, par(22).getCaption()});
    pad->Pad_X_assign_B->Changed();
    ASSERT_FALSE(lastMenuTexts.isEmpty());
    EXPECT_EQ(lastMenuTexts.first(), "NONE");
    EXPECT_EQ(lastMenuTexts.size(), 18) << "NONE and seventeen group submenus";
    EXPECT_EQ(pad->PadPC->Par_Pad_XB(), 22);
    EXPECT_EQ(pad->Pad_X_assign_B->Caption, par(22).getCaption());

    // "NONE" stores none; a dismissed menu changes nothing.
    answerMenus({"NONE"});
    pad->Pad_Y_assign_A->Changed();
    EXPECT_EQ(pad->PadPC->get_Pad_YA(), -1);
    answerMenus({});
    pad->Pad_X_assign_A->Changed();
    EXPECT_EQ(pad->PadPC->Par_Pad_XA(), 22);

    // The change lives in the factory preset for the rest of the run.
    pad->Set_Preset(3);
    pad->Set_Preset(1);
    EXPECT_EQ(pad->PadPC->Par_Pad_XB(), 22);
    EXPECT_EQ(pad->Pad_Y_assign_A->Caption, "NONE");
}

TEST_F(PadControlTest, PresetsComeFromTheMenuAndTheWheelWithinTheList)
{
    answerMenus({"Arp"});
    pad->Presets->Changed();
    EXPECT_EQ(lastMenuTexts, (QStringList{"LFO Depth", "Filter", "Mixer", "Arp", "Oscillators"}));
    EXPECT_EQ(pad->Presets->Caption, "Arp");
    EXPECT_EQ(pad->Presets->tag, 3);

    wheel(pad->Presets, true);
    EXPECT_EQ(pad->Presets->Caption, "Oscillators");
    wheel(pad->Presets, true);
    EXPECT_EQ(pad->Presets->tag, 4) << "no preset past the last";
    pad->Set_Preset(0);
    wheel(pad->Presets, false);
    EXPECT_EQ(pad->Presets->tag, 0);
    EXPECT_EQ(pad->Presets->Caption, "LFO Depth");
}

TEST_F(PadControlTest, ALoadedRecordBecomesASelectedPresetAndSavingGivesItBack)
{
    PadPresetClass other;
    other.set_CurPad(2);
    const QByteArray mixer = other.Pad_Collect();
    pad->LoadPad(mixer);
    EXPECT_EQ(pad->PadPC->Size(), 5);
    EXPECT_EQ(pad->Presets->tag, 5);
    EXPECT_EQ(pad->Presets->Caption, "Mixer");
    EXPECT_EQ(pad->SavePad(), mixer);

    // A set-up read again (the generator's view shown again) takes the place
    // of the one read before: the list never grows past one saved set-up.
    other.set_CurPad(3);
    for (int showing = 0; showing < 3; ++showing)
        pad->LoadPad(other.Pad_Collect());
    EXPECT_EQ(pad->PadPC->Size(), 5);
    EXPECT_EQ(pad->PadPC->PST_Name.last(), "Arp");
    EXPECT_EQ(pad->Presets->tag, 5);
    EXPECT_EQ(pad->Presets->Caption, "Arp");
    EXPECT_EQ(pad->PadPC->PST_Name.mid(0, 5),
              (QVector<QString>{"LFO Depth", "Filter", "Mixer", "Arp", "Oscillators"}));
    pad->LoadPad(QByteArray(10, 'x'));
    EXPECT_EQ(pad->PadPC->Size(), 5);
    EXPECT_EQ(pad->Presets->Caption, "Arp");
}

// A host may choose a preset before the pad is first shown; the first
// showing keeps that choice.
TEST_F(PadControlTest, APresetChosenBeforeThePadIsShownHoldsWhenItIsShown)
{
    QWidget other;
    auto *fresh = new PadControl(&other);
    fresh->Set_Preset(1);
    other.show();
    ASSERT_TRUE(fresh->isVisible());
    EXPECT_EQ(fresh->Presets->tag, 1);
    EXPECT_EQ(fresh->Presets->Caption, "Filter");
    EXPECT_EQ(fresh->PadPC->Cur_Pad, 1);
}

class MousePadTest : public ToolsUiTest
{
  protected:
    QByteArray readSetup() const { return storeFileBytes(QStringLiteral("Vaz8soundPadT.prfn")); }
};

TEST_F(MousePadTest, TheFirstPadCommandMakesTheWindowOnTheFactoryPresets)
{
    MousePad::showPad();
    MousePad &w = MousePad::instance();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "X-Y Pad");
    EXPECT_EQ(w.size(), QSize(204, 368));
    EXPECT_EQ(w.PadC->Presets->Caption, "LFO Depth");
    EXPECT_EQ(w.PadC->PadPC->Size(), 4);
    w.grab().save(testOutputPath(QStringLiteral("xy-pad-window.png")));

    // Closing hides; the next "Pad" shows the same window as it was.
    w.PadC->Set_Preset(2);
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(MousePad::exists());
    MousePad::showPad();
    EXPECT_EQ(&MousePad::instance(), &w);
    EXPECT_EQ(w.PadC->Presets->Caption, "Mixer");
    EXPECT_TRUE(readSetup().isEmpty()) << "written only when the editor quits";
}

TEST_F(MousePadTest, AStoredSetUpIsAddedAsASixthPresetAndSavedAsOneRecord)
{
    PadPresetClass stored;
    stored.set_CurPad(1);
    stored.set_Pad_YB(-1);
    QByteArray file = stored.Pad_Collect() + QByteArray(7, 'z');
    ASSERT_TRUE(putStoreFile(QStringLiteral("Vaz8soundPadT.prfn"), file));

    MousePad::showPad();
    MousePad &w = MousePad::instance();
    EXPECT_EQ(w.PadC->PadPC->Size(), 5);
    EXPECT_EQ(w.PadC->Presets->tag, 5);
    EXPECT_EQ(w.PadC->Presets->Caption, "Filter");
    EXPECT_EQ(w.PadC->Pad_Y_assign_B->Caption, "NONE");

    // Bytes after the record were not read: unchanged, the file is kept.
    ASSERT_TRUE(w.File_Save_Pad());
    EXPECT_EQ(readSetup(), file);
    w.PadC->Set_Preset(2);
    ASSERT_TRUE(w.File_Save_Pad());
    EXPECT_EQ(readSetup(), w.PadC->SavePad()) << "exactly one record";
    EXPECT_EQ(readSetup().size(), PadPresetClass::RecordSize);
}

// A set-up file that is empty or holds less than a record, or a folder in
// its place: the pad starts on its factory presets, the file is named once
// (asked about, or for the folder told) and kept as it is while the set-up
// is unchanged.
TEST_F(MousePadTest, AShortSetUpFileIsIgnoredNamedAndKept)
{
    QStringList asked;
    Dialogs::hooks().confirmDefaultNo = [&asked](const QString &text) {
        asked << text;
        return false;
    };
    Dialogs::hooks().message = [&asked](const QString &text) { asked << text; };
    const QString path = PrefStore_Module::path_Preferences() + "Vaz8soundPadT.prfn";
    const struct {
        const char *what;
        std::optional<QByteArray> file; // none: a folder in the file's place
    } cases[] = {{"short", QByteArray(99, 'a')}, {"empty", QByteArray()}, {"cannot be opened", std::nullopt}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        MousePad::destroyInstance();
        asked.clear();
        QFile::remove(path);
        QDir(path).removeRecursively();
        if (c.file)
            ASSERT_TRUE(AtomicFile::write(path, *c.file));
        else
            ASSERT_TRUE(QDir().mkpath(path));
        MousePad::showPad();
        EXPECT_EQ(MousePad::instance().PadC->PadPC->Size(), 4);
        EXPECT_EQ(MousePad::instance().PadC->Presets->Caption, "LFO Depth");
        QCoreApplication::processEvents();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].startsWith("The X-Y pad settings file \"Vaz8soundPadT.prfn\" could not be read"))
            << asked[0].toStdString();
        ASSERT_TRUE(MousePad::instance().File_Save_Pad());
        if (c.file)
            EXPECT_EQ(readSetup(), *c.file);
        else
            EXPECT_TRUE(QFileInfo(path).isDir());
    }
}

} // namespace
