/*
 * Drives the single MorpherCont panel: two end programs chosen in PrGA and PrGB are morphed into
 * the steps 0 to 100 held by ToolsSession, and the slider SCR picks the step to be played. Sending
 * is held back by TimerMF until the slider rests, so tests act first, then call sendsAfterRest,
 * and then compare the edit buffer with step(n). Messages in loop->sent add up, and a test clears
 * them before the action it wants to count.
 */
#include "ToolsUiFixture.h"
#include "common/BankEdits.h"

#include "base/Dialogs.h"

#include "lists/ui/CwkGridCont.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "tools/GeneratParClass.h"
#include "tools/ToolsSession.h"
#include "tools/ui/GenFilters_cont.h"
#include "tools/ui/MorpherCont.h"
#include "tools/ui/PadControl.h"
#include "widgets/ui/ArrowButton.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/LedCheck.h"
#include "widgets/ui/LscrollClass.h"

#include "common/TestOutput.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>

namespace
{

// One pixel unlike the top left one is enough; an empty picture gives false.
bool varied(const QImage &picture)
{
    const QImage p = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (p.pixel(x, y) != p.pixel(0, 0))
                return true;
    return false;
}

} // namespace

// Both end programs are written to bank 4 before the panel is created, so its first showing
// already finds them at rows 2 and 3.
class MorpherPanel : public EditorMidiTest
{
  protected:
    void SetUp() override
    {
        EditorMidiTest::SetUp();
        // Two end programs that differ in every sound parameter before the name.
        BankEdits::changeProgram(4, 2, [](VAV_Program &a) {
            for (int i = 1; i <= 101; ++i)
                a.Data[i] = char(0);
        });
        // The zeros of the first end and the 60 here let a test recognise an excluded parameter:
        // it stays 0 in steps that would otherwise move towards 60.
        BankEdits::changeProgram(4, 3, [](VAV_Program &b) {
            for (int i = 1; i <= 101; ++i)
                b.Data[i] = char(60);
        });
        panel = &MorpherCont::instance();
        panel->resize(MorpherCont::DesignWidth, MorpherCont::DesignHeight);
    }
    void TearDown() override
    {
        // The panel and its timer go before the session and the loopback they use.
        MorpherCont::destroyInstance();
        EditorMidiTest::TearDown();
    }

    static void choose(CwkGridCont *grid, qint64 row)
    {
        // Row first, signal second, so that slots find the new choice in the grid.
        grid->ListIndex(row);
        emit grid->ValueChanged(row);
    }
    // The edit buffers sent once the slider has rested: the send the panel
    // holds back until then is made now, where its timer would end (unless
    // it already has), and none is left pending after it.
    int sendsAfterRest()
    {
        // Lets a timer that is already due fire by itself; it is then no longer active and the
        // block below is skipped.
        QCoreApplication::processEvents();
        if (panel->TimerMF.isActive()) {
            // Stopped before the action is called by hand, or the timer could fire later and send
            // the same step again.
            panel->TimerMF.stop();
            panel->TimerMF_Action();
            QCoreApplication::processEvents();
        }
        EXPECT_FALSE(panel->TimerMF.isActive());
        // Counts what was sent since loop->sent was last cleared, not just what this call sent.
        return editBufferDumps(loop->sent);
    }
    // The bytes of step n, where n is the slider's percentage from 0 to 100. Call it after the
    // action under test, because choosing an end or excluding a parameter makes the steps anew.
    QByteArray step(qint64 n) const { return ToolsSession::current().Morphers[size_t(n)]->Data; }
    // The first showing, once the start pair it plays has gone out.
    void open()
    {
        panel->OpenMe();
        sendsAfterRest();
        loop->sent.clear();
    }

    MorpherCont *panel = nullptr;
};

// The first showing prepares the start pair at 41 % and plays it as the edit
// buffer. An edit buffer changed since it was received, chosen or written is
// kept nowhere else: the user is asked first, and a No shows the start pair
// without sending it.
TEST_F(MorpherPanel, TheFirstShowingPlaysTheStartPairAndAsksBeforeReplacingChanges)
{
    EXPECT_TRUE(panel->ResetMBut->Value);
    EXPECT_TRUE(panel->ResetDBut->Value);
    EXPECT_FALSE(panel->TimerMF.isActive());
    // Without a change no question is asked, so the answer in the first row goes unread. In the
    // other two, heard follows the answer.
    const struct {
        const char *name;
        bool edited;
        bool answer;
        bool heard;
    } cases[] = {{"unchanged", false, false, true},
                 {"changed, Yes", true, true, true},
                 {"changed, No", true, false, false}};
    ProgramSession &session = ProgramSession::current();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The start pair belongs to a panel's first showing, so each case needs a new instance.
        MorpherCont::destroyInstance();
        panel = &MorpherCont::instance();
        // Makes the edit buffer count as unchanged, whatever the case before left in it.
        session.settleEditKeepingOrigin(0);
        if (c.edited) {
            BankEdits::ProgramEditBuffer changed(0);
            // Flipping the lowest bit gives a different byte whatever was there.
            changed.Data[20] = char(changed.Data[20] ^ 0x01);
        }
        const VAV_Program &edit = *session.programEdit(0);
        // Taken after the change, so a No has to leave the user's altered bytes in place.
        const QByteArray before = edit.Data;
        QStringList asked;
        Dialogs::hooks().confirm = [&](const QString &text) {
            asked << text;
            return c.answer;
        };
        loop->sent.clear();
        panel->OpenMe();
        EXPECT_EQ(asked, c.edited ? QStringList{QStringLiteral("The Program Edit Buffer has been changed. "
                                                               "Replace it with the Morpher's sound?")}
                                  : QStringList());
        EXPECT_TRUE(panel->Loaded);
        EXPECT_EQ(panel->PrGA->BN.front(), 4);
        EXPECT_EQ(panel->PrGB->BN.front(), 4);
        EXPECT_EQ(panel->PrGA->Row, 2);
        EXPECT_EQ(panel->PrGB->Row, 3);
        EXPECT_EQ(panel->SCR->Value, 41);
        EXPECT_EQ(panel->SCR->GetCaption(), QStringLiteral("41 %"));
        const QString nameA = session.programAt(4, 2)->Name().trimmed();
        // Bank, group and program are counted from one, eight programs to a group: bank 4 reads as
        // 5, and row 2 gives 2 / 8 = 0 and 2 % 8 = 2, hence G 1 P 3.
        EXPECT_EQ(panel->mLabelT->text(), QStringLiteral("5 VA-V: G 1 P 3  ") + nameA);
        EXPECT_EQ(panel->mLabelM->text(), QStringLiteral(" to -> "));
        EXPECT_TRUE(panel->mLabelB->text().startsWith(QStringLiteral("5 VA-V: G 1 P 4  ")));
        // The graph is drawn after a No as well; just the sending is left out.
        EXPECT_TRUE(varied(panel->Morph_Screen->PPP));
        EXPECT_EQ(sendsAfterRest(), c.heard ? 1 : 0);
        EXPECT_EQ(session.programEdit(0)->Data, c.heard ? step(41) : before);
    }
}

// A settings file read at the first showing brings its exclusions: the start
// pair is heard once, morphed with them, when it is heard at all.
TEST_F(MorpherPanel, ASettingsFilesExclusionsJoinTheStartPairOnlyWhenItIsHeard)
{
    ProgramSession &session = ProgramSession::current();
    for (const bool heard : {true, false}) {
        SCOPED_TRACE(heard ? "heard" : "not heard");
        MorpherCont::destroyInstance();
        panel = &MorpherCont::instance();
        session.settleEditKeepingOrigin(0);
        if (!heard)
            BankEdits::ProgramEditBuffer(0).setByte(20, session.programEdit(0)->byteAt(20) + 1);
        const QByteArray before = session.programEdit(0)->Data;
        loop->sent.clear();
        panel->OpenMe();
        ASSERT_TRUE(panel->GFT->GEN_OBJ->set_ParFilter(22, true));
        panel->LoadPref();
        // GenPar_Inx turns a parameter's number into the offset of its byte in the program data.
        const qint64 offset = panel->GFT->GEN_OBJ->GenPar_Inx[22];
        // 0 is the first end's value, so step 41 was morphed with the parameter left out.
        EXPECT_EQ(quint8(step(41).at(int(offset))), 0);
        // Nothing ran the event loop between OpenMe and here, so the opening and the exclusions
        // must come out as one send, not two.
        EXPECT_EQ(sendsAfterRest(), heard ? 1 : 0);
        EXPECT_EQ(session.programEdit(0)->Data, heard ? step(41) : before);
        // Takes the exclusion back before the next pass builds its own panel.
        panel->GFT->GEN_OBJ->set_ParFilter(22, false);
    }
}

// The start pair comes with the pad's second factory preset, and the pad
// keeps it when the panel is shown.
TEST_F(MorpherPanel, TheFirstShowingOpensThePadOnTheFilterPreset)
{
    panel->OpenMe();
    panel->show();
    ASSERT_TRUE(panel->PadC->isVisible());
    EXPECT_EQ(panel->PadC->Presets->Caption, QStringLiteral("Filter"));
    // The saved pad begins with the preset's name, six characters here, so what would be stored is
    // checked as well as the caption.
    EXPECT_EQ(panel->PadC->SavePad().left(6), QByteArray("Filter"));
    panel->hide();
}

// A slider drag redraws the graph for every value and sends once, the step
// where it rested.
TEST_F(MorpherPanel, ASliderDragSendsOnlyTheStepItRestsOn)
{
    open();
    // An empty list of values means the full sweep, filled in below. The other case returns to the
    // value it began with and must still send once.
    const struct {
        const char *name;
        QVector<qint64> values;
        qint64 heard;
    } cases[] = {{"0 to 100", {}, 100}, {"40, 41, 40", {40, 41, 40}, 40}};
    for (const auto &c : cases) {
        QVector<qint64> values = c.values;
        if (values.isEmpty())
            for (qint64 v = 0; v <= 100; ++v)
                values << v;
        loop->sent.clear();
        // No events are processed inside this loop, so the timer cannot fire between two
        // positions.
        for (const qint64 v : values)
            panel->SCR->SetPosition(v);
        EXPECT_EQ(sendsAfterRest(), 1) << c.name;
        EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, step(c.heard)) << c.name;
    }
}

// A lit box moves the slider to the end just chosen, 0 for the first and 100 for the second; with
// the box dark it stays at 30.
TEST_F(MorpherPanel, ChoosingAnEndMorphsAgainAndPlaysThatEndOrTheSamePosition)
{
    open();
    const struct {
        const char *name;
        bool first;
        bool boxLit;
        qint64 heard;
    } cases[] = {{"first end, box lit", true, true, 0},
                 {"second end, box lit", false, true, 100},
                 {"first end, box dark", true, false, 30},
                 {"second end, box dark", false, false, 30}};
    for (const auto &c : cases) {
        panel->SCR->SetPosition(30);
        // Gets the send for position 30 out of the way, so that the count below belongs to the
        // choice alone.
        sendsAfterRest();
        (c.first ? panel->ResetMBut : panel->ResetDBut)->Value = c.boxLit;
        loop->sent.clear();
        // From the second case on both ends hold program 5, yet choosing it again still sends
        // once.
        choose(c.first ? panel->PrGA : panel->PrGB, 5);
        EXPECT_EQ(panel->SCR->Value, c.heard) << c.name;
        EXPECT_EQ(sendsAfterRest(), 1) << c.name;
        EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, step(c.heard)) << c.name;
        const auto chosen = ProgramSession::current().programAt(4, 5);
        // At 0 and 100 the step must equal the chosen program itself, compared over bytes 1 to
        // 100.
        if (c.heard == 0 || c.heard == 100)
            EXPECT_EQ(step(c.heard).mid(1, 100), chosen->Data.mid(1, 100)) << c.name;
    }
}

// With one end missing there is no pair to morph: choosing a row for the other end leaves the
// label as it was and sends nothing.
TEST_F(MorpherPanel, ABankButtonEmptiesItsGridsChoiceUntilARowIsChosen)
{
    open();
    const QString label = panel->mLabelB->text();
    emit panel->BUT_A(8)->Changed();
    EXPECT_EQ(panel->PrGA->Row, -1);
    loop->sent.clear();
    choose(panel->PrGB, 9);
    EXPECT_EQ(panel->mLabelB->text(), label);
    EXPECT_EQ(sendsAfterRest(), 0);
    // This panel has no button for 7 and 9 either, though the generator panel does.
    for (const qint64 missing : {6, 7, 9})
        EXPECT_EQ(panel->BUT_A(missing), nullptr);
    EXPECT_EQ(panel->BUT_B(5)->Caption, QStringLiteral("USER"));
    EXPECT_EQ(panel->BUT_B(8)->Caption, QStringLiteral("Arps"));
}

// An excluded parameter keeps the first end's value in every step, and the
// current step is played again.
TEST_F(MorpherPanel, AnExclusionMorphsAgainWithoutTheParameter)
{
    open();
    panel->GFT->PPGrid->setCellCheck(22, true);
    const qint64 offset = panel->GFT->GEN_OBJ->GenPar_Inx[22];
    // Step 100 is the telling one, as it otherwise copies the second end, whose bytes were set to
    // 60.
    for (const qint64 s : {0, 41, 100})
        EXPECT_EQ(quint8(step(s).at(int(offset))), 0) << s;
    EXPECT_EQ(sendsAfterRest(), 1);
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, step(41));
}

TEST_F(MorpherPanel, TheGridsAndTheFilterPanelFollowThePanelsHeight)
{
    // The grids are 254 lower than the panel and the filter panel is as high as the panel: 700
    // gives 446, 400 gives 146. For 9 and 250 the grids would come out negative, so the sizes from
    // 700 stay; these two rows depend on following it.
    const struct {
        int height;
        int grids;
        int filter;
    } cases[] = {{700, 446, 700}, {9, 446, 700}, {250, 446, 700}, {400, 146, 400}};
    for (const auto &c : cases) {
        panel->setBounds(0, 0, 1200, c.height);
        EXPECT_EQ(panel->PrGA->height(), c.grids) << c.height;
        EXPECT_EQ(panel->PrGB->height(), c.grids) << c.height;
        EXPECT_EQ(panel->GFT->height(), c.filter) << c.height;
    }
}

TEST_F(MorpherPanel, RendersTheGraphGridsLabelsAndFilterPanel)
{
    panel->OpenMe();
    panel->show();
    QApplication::processEvents();
    for (const qreal ratio : {1.0, 2.0}) {
        QImage img(int(panel->width() * ratio), int(panel->height() * ratio),
                   QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(ratio);
        img.fill(Qt::black);
        QPainter p(&img);
        panel->render(&p);
        p.end();
        img.save(testOutputPath(QStringLiteral("morpher-panel-%1x.png").arg(int(ratio))));
        // Widget positions are in panel coordinates, the image in pixels, so both corner and size
        // are multiplied by the ratio before cutting the part out.
        const auto part = [&img, ratio](QRect r) {
            return img.copy(QRect(r.topLeft() * ratio, r.size() * ratio));
        };
        EXPECT_TRUE(varied(part(QRect(10, 10, 607, 130))));
        EXPECT_TRUE(varied(part(panel->mLabelT->geometry())));
        EXPECT_TRUE(varied(part(panel->SCR->geometry())));
        EXPECT_TRUE(varied(part(QRect(panel->PrGA->x(), panel->PrGA->y(), 240, 20))));
        EXPECT_TRUE(varied(part(QRect(panel->ResetMBut->x() + 26, panel->ResetMBut->y(), 30, 13))));
    }
    panel->hide();
}
