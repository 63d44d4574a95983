// The Patch Maker: replacing groups and whole voices in the edit buffer,
// the one deferred dump, the locks, the pickers and the buttons.
#include "tools/ui/PatchMaker.h"
#include "ToolsUiFixture.h"
#include "base/Dialogs.h"
#include "base/ui/FitText.h"
#include "common/BankEdits.h"
#include "common/TestOutput.h"
#include "library/Libraries.h"
#include "library/Library_Class.h"
#include "model/BankNames.h"
#include "model/ParamAccess.h"
#include "model/ProgramSession.h"
#include "model/VAV_Module.h"
#include "model/VAV_Program.h"
#include "tools/ui/PatchMakerControls.h"
#include "tools/ui/ToolWindowsHooks.h"
#include "widgets/ui/CwkBut.h"

#include <QLabel>
#include <QTest>
#include <QWheelEvent>

namespace
{

// Each test starts from a known pair of sounds: a source program stored at bank index 2, program
// index 5, and the edit buffer as it was before the window did anything. Picking a program in a
// GroupPrgA row starts TimerSend, and the replacement reaches the edit buffer when that timer's
// action sends the dump. The tests therefore either wait for the dump or stop the timer and call
// the action themselves. Row 0 stands for the whole voice, rows 1 to GroupRows for single
// parameter groups.
class PatchMakerTest : public ToolsUiTest
{
  protected:
    void SetUp() override
    {
        ToolsUiTest::SetUp();
        // A source program whose every byte differs from the edit buffer's.
        QByteArray data = ProgramSession::current().programEdit(0)->Data;
        // Adding one and masking with 0x7F keeps the result a 7-bit value and still changes it at
        // the top of the range: 127 becomes 128, which masks to 0.
        for (int i = 0; i < data.size(); ++i)
            data[i] = char((quint8(data[i]) + 1) & 0x7F);
        // The name goes in after the bytes because it lies inside Data; set first, it would be
        // overwritten by the assignment.
        BankEdits::changeProgram(2, 5, [&data](VAV_Program &p) {
            p.Data = data;
            p.SetNameA(QStringLiteral("Source Sound"));
        });
        source = ProgramSession::current().programAt(2, 5);
        // A snapshot by value: later changes to the edit buffer leave it alone, so tests can
        // compare against it byte by byte.
        before = ProgramSession::current().programEdit(0)->Data;
        w = &PatchMaker::instance(libraries);
        w->ShowMe();
        // Cleared after the window is shown, so that the counts in the tests cover just what the
        // test itself causes.
        loop->sent.clear();
    }

    // Counts dumps by their four leading bytes. The count is compared with exact numbers, so a
    // change to that header has to be followed here and in the order check further down.
    int dumpsSent() const { return int(wire().count(QByteArray::fromHex("f0105803"))); }

    std::shared_ptr<const VAV_Program> source;
    QByteArray before;
    PatchMaker *w = nullptr;
};

TEST_F(PatchMakerTest, AGroupChoiceReplacesOnlyThatGroupsBytes)
{
    const qint64 group = 5;
    w->GroupPrgA[group]->SelectItem(2, 5);
    // Indexes count from 0 and the text from 1, with eight programs to a group: bank 2 reads as 3,
    // and program 5 as G 1 P 6 (5 / 8 + 1 and 5 % 8 + 1).
    EXPECT_TRUE(w->Stat_Caption.startsWith("Replace " + VAV_Module::ParGroupName(group).toLower() +
                                           " group  with parameters from  3 RO-Za: G 1 P 6  "));
    EXPECT_TRUE(loop->sent.isEmpty()) << "nothing goes out before the timer";
    EXPECT_TRUE(w->TimerSend.isActive());
    // The edit buffer takes the sound once its dump has left.
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, before);
    // Waiting this way keeps the event loop running, which the timer needs in order to fire; it
    // ends at the first dump or fails after five seconds.
    ASSERT_TRUE(QTest::qWaitFor([this] { return dumpsSent() > 0; }, 5000));
    const QByteArray after = ProgramSession::current().programEdit(0)->Data;
    // Walks the whole image, so a byte wrongly copied from outside the group fails as surely as
    // one left out of it.
    for (int i = 0; i < after.size(); ++i) {
        const bool inGroup = ParamAccess::group(i) == group;
        EXPECT_EQ(after[i], inGroup ? source->Data[i] : before[i]) << "byte " << i;
    }
}

// A dump that cannot leave changes nothing: the edit buffer stays as it was,
// and the user is told once.
TEST_F(PatchMakerTest, AReplacementThatCannotGoOutLeavesTheEditBuffer)
{
    QStringList told;
    Dialogs::hooks().message = [&told](const QString &text) { told << text; };
    loop->closeOutput();
    w->GroupPrgA[0]->SelectItem(2, 5);
    // Stopping the timer and calling its action directly gives exactly one attempt, without a wait
    // and without a second message from a later firing.
    w->TimerSend.stop();
    w->TimerSend_Action();
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, before);
    EXPECT_EQ(told, QStringList{QStringLiteral("Check connection.")});
    EXPECT_EQ(dumpsSent(), 0);
}

TEST_F(PatchMakerTest, AVoiceChoiceKeepsTheNameTakesTheCategoryAndSetsEveryGroupRow)
{
    w->GroupPrgA[0]->SelectItem(2, 5);
    ASSERT_TRUE(QTest::qWaitFor([this] { return dumpsSent() > 0; }, 5000));
    const QByteArray after = ProgramSession::current().programEdit(0)->Data;
    // The source carries its own name, "Source Sound", so a copy of the whole image would show up
    // here.
    EXPECT_EQ(after.mid(VAV_Program::NameOffset, VAV_Program::NameLength),
              before.mid(VAV_Program::NameOffset, VAV_Program::NameLength));
    EXPECT_EQ(after[124], source->Data[124]) << "the category comes from the source";
    EXPECT_EQ(after.mid(140), before.mid(140));
    // Starts at 1 because row 0 is the one the choice was made in; the others have to follow it.
    for (int n = 1; n <= PatchMaker::GroupRows; ++n) {
        EXPECT_EQ(w->GroupPrgA[n]->gBank, 2);
        EXPECT_EQ(w->GroupPrgA[n]->gProg, 5);
    }
    EXPECT_EQ(w->Stat_Caption, "Replace with Voice  form: 3 RO-Za: G 1 P 6  Source Sound");
}

TEST_F(PatchMakerTest, ChangesWithinTheDelayGoOutAsOneDumpThenTheLockedValues)
{
    // Read before any choice, since the replacement brings in a different value for this
    // parameter.
    const qint64 volumeBefore = par(73).xValue;
    w->VOLX_L->setON(true);
    w->GroupPrgA[1]->SelectItem(2, 5); // the mixer group holds the volume
    w->GroupPrgA[3]->SelectItem(2, 5);
    w->GroupPrgA[0]->SelectItem(2, 5);
    ASSERT_TRUE(QTest::qWaitFor([this] { return dumpsSent() > 0; }, 5000));
    // Nothing is left to send once the delay's timer has run out.
    EXPECT_FALSE(w->TimerSend.isActive());
    // Gives a wrongly queued second dump the chance to go out before the count is taken.
    QCoreApplication::processEvents();
    EXPECT_EQ(dumpsSent(), 1);
    EXPECT_FALSE(w->StatH->isVisible());
    // The dump first, then one volume change back to the value before.
    EXPECT_EQ(nrpnsSent(), (QList<qint64>{par(73).NRPN}));
    // The last 0xB0 status byte must come after the dump's start. Adding one makes a missing
    // control change fail too: lastIndexOf then gives -1, the right side is 0, and no dump
    // position is below 0.
    EXPECT_LT(wire().indexOf(QByteArray::fromHex("f0105803")), wire().lastIndexOf(char(0xB0 | 0)) + 1);
    EXPECT_EQ(quint8(ProgramSession::current().programEdit(0)->Data[73]), volumeBefore);
    EXPECT_EQ(par(73).xValue, volumeBefore);
}

// The counterpart of the locked case: the same mixer group is replaced, but no volume change
// follows the dump.
TEST_F(PatchMakerTest, WithoutALockTheValueComesFromTheSource)
{
    w->GroupPrgA[1]->SelectItem(2, 5);
    ASSERT_TRUE(QTest::qWaitFor([this] { return dumpsSent() > 0; }, 5000));
    EXPECT_EQ(dumpsSent(), 1);
    EXPECT_TRUE(nrpnsSent().isEmpty());
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Data[73], source->Data[73]);
}

TEST_F(PatchMakerTest, HoverTextsNameTheRowAndLeavingClearsThem)
{
    // Program index 8 is the first of the second group of eight, hence G 2 P 1 in the text below.
    w->GroupPrgA[16]->SelectItem(1, 8);
    // Keeps the pending replacement from running while the hover texts are checked.
    w->TimerSend.stop();
    w->GroupPrgA_MouseEnter(w->GroupPrgA[16]);
    EXPECT_TRUE(w->Stat_Caption.startsWith("Replace arp group with paramers from voice A 2 VE-8: G 2 P 1 "));
    w->GroupPrgA_MouseExit(w->GroupPrgA[16]);
    EXPECT_TRUE(w->Stat_Caption.isEmpty());
    // Row 0 still names the first program: a choice in a group row does not move the voice row.
    w->GroupPrgA_MouseEnter(w->GroupPrgA[0]);
    EXPECT_TRUE(w->Stat_Caption.startsWith("Replace current voice with the voice form: 1 VA-Z8: G 1 P 1  "));
}

TEST_F(PatchMakerTest, TheLayoutAfterOpening)
{
    EXPECT_EQ(w->windowTitle(), "Patch Maker");
    EXPECT_EQ(w->size(), QSize(800, 547));
    EXPECT_EQ(w->LayerLab[1]->text(), "MIXER");
    EXPECT_EQ(w->LayerLab[17]->text(), "ARP NOTES");
    // Rows 1 to 10 form the left column, 28 pixels apart, so row 10 sits nine steps below row 1,
    // at y 428; row 11 starts the right column level with row 1.
    EXPECT_EQ(w->GroupPrgA[10]->pos(), QPoint(120, 176 + 28 * 9));
    EXPECT_EQ(w->GroupPrgA[11]->pos(), QPoint(520, 176));
    EXPECT_EQ(w->GroupPrgA[0]->pos(), QPoint(118, 92));
    EXPECT_EQ(w->ARPX_L->pos(), QPoint(649, 140));
    EXPECT_EQ(w->ButF[2]->Caption, "ADD TO LIBRARY");
    for (int n = 0; n <= PatchMaker::GroupRows; ++n)
        EXPECT_EQ(w->GroupPrgA[n]->Group_Type, n);
    for (int n = 1; n <= PatchMaker::GroupRows; ++n)
        EXPECT_TRUE(FitText::fits(w->LayerLab[n])) << qPrintable(w->LayerLab[n]->text());
    for (QLabel *l : {w->STL[0], w->StatH})
        EXPECT_TRUE(FitText::fits(l)) << qPrintable(l->text());
    w->grab().save(testOutputPath(QStringLiteral("patch-maker.png")));
}

TEST_F(PatchMakerTest, AddToLibraryFilesTheEditBufferUnderItsCategory)
{
    Library_Class &lib = *libraries.PLIB;
    const qint64 category = ProgramSession::current().programEdit(0)->Cat();
    // Counted beforehand because the category may already hold programs; the test asks for one
    // more, not for a fixed number.
    const qint64 count = lib.getCatSize(category);
    w->ButF[2]->Changed();
    EXPECT_EQ(lib.getCatSize(category), count + 1);
}

TEST_F(PatchMakerTest, CloseDiscardsTheWindowAndKeysPlayNotes)
{
    QStringList keys;
    ToolWindows::hooks().playKey = [&keys](const QString &key) { keys << key; };
    QTest::keyClick(w, Qt::Key_A);
    EXPECT_EQ(keys, QStringList{"a"});

    w->GroupPrgA[3]->SelectItem(4, 4);
    w->ButF[0]->Changed();
    // Closing leaves the deletion to a deferred event, which is delivered here at once. After this
    // line w no longer points to a window, so the checks go through exists() and instance().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(PatchMaker::exists());
    EXPECT_EQ(PatchMaker::instance(libraries).GroupPrgA[3]->gBank, 0) << "the next opening starts afresh";
}

// Tests the picker on its own, without the Patch Maker around it, so a choice shows just in its
// bank, its program and the Changed signal.
class GroupPrgTest : public ToolsUiTest
{
  protected:
    // Sends one wheel notch, 120 units in Qt's angle delta; a negative value is a turn toward the
    // user, which steps forward.
    void wheel(bool towardUser)
    {
        QWheelEvent e(QPointF(5, 5), picker.mapToGlobal(QPointF(5, 5)), QPoint(),
                      QPoint(0, towardUser ? -120 : 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&picker, &e);
    }
    GroupPrgClass picker;
};

TEST_F(GroupPrgTest, TheWheelStepsAcrossBanksAndStopsAtTheEnds)
{
    int changed = 0;
    QObject::connect(&picker, &GroupPrgClass::Changed, [&changed] { ++changed; });
    // Six banks of 128 programs act as one list. From 1/127 forward leads to 2/0; at 0/0 backward
    // and 5/127 forward the place stays and no signal is raised.
    const struct {
        qint64 bank, prog;
        bool towardUser;
        qint64 toBank, toProg;
        int events;
    } steps[] = {
        {1, 127, true, 2, 0, 1},
        // Down from a bank's first place goes on at the last place before it.
        {2, 0, false, 1, 127, 1},
        {0, 0, false, 0, 0, 0},
        {5, 127, true, 5, 127, 0},
        {3, 40, true, 3, 41, 1},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(testing::Message() << s.bank << "/" << s.prog);
        // The fields are set directly rather than through SelectItem, which would raise Changed
        // itself.
        picker.gBank = s.bank;
        picker.gProg = s.prog;
        changed = 0;
        wheel(s.towardUser);
        EXPECT_EQ(picker.gBank, s.toBank);
        EXPECT_EQ(picker.gProg, s.toProg);
        EXPECT_EQ(changed, s.events);
    }
}

TEST_F(GroupPrgTest, TheMenuOffersEveryProgramByBankAndAChoiceRaisesChanged)
{
    int changed = 0;
    QObject::connect(&picker, &GroupPrgClass::Changed, [&changed] { ++changed; });
    BankEdits::changeProgram(2, 2, [&](VAV_Program &r) { r.SetNameA(QStringLiteral("Third")); });
    // Menu texts are matched exactly, so the trailing space in the bank title and the two spaces
    // before the name are needed; a mismatch would count as a dismissed menu.
    answerMenus({"Bank RO-Za ", "G 1 P 3  Third"});
    picker.PopUp_gMenu();
    // Holds the top level of the menu, the bank submenus, and not the programs inside them.
    EXPECT_EQ(lastMenuTexts, (QStringList{"Bank VA-Z8", "Bank VE-8 ", "Bank RO-Za ", "Bank DO-RE ",
                                          "Bank VA-V ", "Bank USER "}));
    EXPECT_EQ(picker.gBank, 2);
    EXPECT_EQ(picker.gProg, 2);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(picker.get_BankProg(), "3 RO-Za: G 1 P 3");

    answerMenus({});
    picker.PopUp_gMenu();
    EXPECT_EQ(changed, 1) << "a dismissed menu raises nothing";
    picker.SelectItem(2, 2);
    EXPECT_EQ(changed, 2) << "choosing the same program raises again";
    // The last place of the last bank: 127 / 8 + 1 gives G 16 and 127 % 8 + 1 gives P 8.
    picker.SelectItem(5, 127);
    EXPECT_EQ(picker.get_BankProg(), "6 USER: G 16 P 8");
    EXPECT_EQ(picker.get_LayerName(), "A");
}

} // namespace
