/*
 * Tests the choice of stack bank and stack, the menu texts that follow it, and the loading of
 * stacks into the edit buffers. Split and double stacks each have their own selection, and the
 * current mode decides which of them the S:: calls read and write. Messages and notices land in
 * the recorder, whose log is compared as text. Mode numbers differ by call: setMode takes 1 for
 * split and 2 for double, while edit buffers are numbered 0 and 1.
 */
#include "common/BankEdits.h"
#include "common/FreshProgramSession.h"
#include <gtest/gtest.h>

#include "ModelRecorder.h"
#include "model/BankNames.h"
#include "model/ModeControls.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/STK_Program.h"
#include "model/StackActs.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/Zov_2_Module.h"
#include "model/newStackModule.h"
#include <QVector>

namespace
{

namespace S = newStackModule;

class StackBanks : public ModelTest
{
  protected:
    StackBanks() : ModelTest(true) {}

    void SetUp() override
    {
        ModelTest::SetUp();
        // What the base SetUp recorded is dropped, so that a test can compare the whole log with
        // its own actions.
        rec.clear();
    }
    static void mode(qint64 m) { ModeControls::setMode(m); }
    static QString receiveItem() { return S::StackBankMenuTexts().at(0).second; }
};

TEST_F(StackBanks, NormalModeUsesTheDoubleSelection)
{
    mode(0);
    // Slot 1 is the double selection, so in normal mode the values below land in index 1 of both
    // arrays.
    EXPECT_EQ(S::getSM(), 1);
    S::set_STK_B(4);
    S::set_STK_P(20);
    EXPECT_EQ(ProgramSession::current().mSTK_B[1], 4);
    EXPECT_EQ(ProgramSession::current().mSTK_P[1], 20);
    // The log is compared whole: setting the bank and then the stack leaves a single entry.
    EXPECT_EQ(rec.log, QStringList{"SELECT 2"});
    EXPECT_EQ(receiveItem(), "Receive Factory Double+  Bank");
}

TEST_F(StackBanks, SplitAndDoubleSelectionsSurviveModeChanges)
{
    mode(2);
    S::set_STK_B(4);
    S::set_STK_P(20);
    // The split slot still holds 0 and 0, which shows that 4 and 20 went to the double slot alone.
    // Returning to mode 2 must bring them back unchanged.
    mode(1);
    EXPECT_EQ(S::cur_STK_B(), 0);
    EXPECT_EQ(S::cur_STK_P(), 0);
    S::set_STK_B(2);
    S::set_STK_P(7);
    mode(2);
    EXPECT_EQ(S::cur_STK_B(), 4);
    EXPECT_EQ(S::cur_STK_P(), 20);
    mode(1);
    EXPECT_EQ(S::cur_STK_B(), 2);
    EXPECT_EQ(S::cur_STK_P(), 7);
}

TEST_F(StackBanks, BankChangeRetitlesTheFourMenuItems)
{
    mode(1);
    S::set_STK_B(3);
    EXPECT_EQ(rec.log, QStringList{"SELECT 2"});
    using Item = QPair<QString, QString>;
    EXPECT_EQ(S::StackBankMenuTexts(), (QVector<Item>{
                                           {"MIDIReceiveBankStackBank", "Receive Factory Split+  Bank"},
                                           {"MIDITransmitBankStackBank", "Transmit Factory Split+  Bank"},
                                           {"FileLoadStackBank", "Load Factory Split+  Bank"},
                                           {"FileSaveStackBank", "Save Factory Split+  Bank"},
                                       }));
    mode(2);
    S::set_STK_B(3);
    EXPECT_EQ(receiveItem(), "Receive Factory Double  Bank");
    // Bank 9 has no name. The text is still built, with the blanks around the missing name left
    // in: one before it and two after.
    S::set_STK_B(9);
    EXPECT_EQ(receiveItem(), "Receive   Bank");
}

TEST_F(StackBanks, ReloadSelectsANeighbourFirst)
{
    // Stack 0 goes by way of 1, having none below it, and 127 by way of 126. Each of the two
    // selections is a full pair: status 176 sets controller 32, the low byte of the MIDI bank
    // select, to bank 1, then status 192 changes the program.
    struct Case {
        qint64 stack;
        QStringList sent;
    } cases[] = {
        {0, {"CC 176 32 1", "PC 192 1", "CC 176 32 1", "PC 192 0"}},
        {127, {"CC 176 32 1", "PC 192 126", "CC 176 32 1", "PC 192 127"}},
    };
    mode(2);
    S::set_STK_B(1);
    for (const auto &c : cases) {
        S::set_STK_P(c.stack);
        // Choosing the stack may itself be recorded, so the log is emptied just before the reload.
        rec.clear();
        S::reset_Stack_BankProg();
        EXPECT_EQ(rec.sent(), c.sent) << c.stack;
    }
}

// A stack selection from the instrument is applied only to a stack that exists.
TEST_F(StackBanks, ReceivedSelectionOutsideTheBanksIsIgnored)
{
    // The limits depend on the mode: split has banks 0 to 3 and double 0 to 5, with stacks 0 to
    // 127 in each. Bank 4 is refused in split while bank 5 passes in double.
    struct Case {
        qint64 mode, bank, prog;
        bool applied;
    } cases[] = {{1, 3, 127, true},  {1, 4, 0, false},  {2, 5, 0, true},  {2, 6, 0, false},
                 {2, 0, 128, false}, {2, -1, 0, false}, {1, 0, -1, false}};
    for (const auto &c : cases) {
        mode(c.mode);
        // Both slots go back to 0, so a refused selection reads as 0 and 0 and not as the case
        // before.
        ProgramSession::current().mSTK_B = {0, 0};
        ProgramSession::current().mSTK_P = {0, 0};
        EXPECT_EQ(S::apply_Received_Stack(c.bank, c.prog), c.applied)
            << c.mode << " " << c.bank << " " << c.prog;
        EXPECT_EQ(S::cur_STK_B(), c.applied ? c.bank : 0);
        EXPECT_EQ(S::cur_STK_P(), c.applied ? c.prog : 0);
    }
    // A place no stack has filled: a fresh session's before start-up.
    FreshProgramSession unfilled;
    mode(2);
    // Bank 1, stack 5 is within the limits, so the refusal comes from the empty place and not from
    // a range check.
    EXPECT_FALSE(S::apply_Received_Stack(1, 5));
}

TEST_F(StackBanks, StartUpFillsTheBanksInUseOnly)
{
    // The flag is true for split and false for double. Bank 4 is past the last split bank, and
    // index 128 is a spare place behind the 128 stacks.
    EXPECT_TRUE(S::stackAt(true, 3, 127));
    EXPECT_FALSE(ProgramSession::current().stackBanks(true)[4][0]);
    EXPECT_FALSE(ProgramSession::current().stackBanks(true)[0][128]);
    EXPECT_TRUE(S::stackAt(false, 5, 0));
    // Type 2 marks a split stack and 3 a double one, in the banks as in edit buffers 0 and 1.
    EXPECT_EQ(ProgramSession::current().stackBanks(true)[0][0]->get_Type(), 2);
    EXPECT_EQ(ProgramSession::current().stackBanks(false)[0][0]->get_Type(), 3);
    EXPECT_EQ(ProgramSession::current().stackEdit(0)->get_Type(), 2);
    EXPECT_EQ(ProgramSession::current().stackEdit(1)->get_Type(), 3);
}

// A stack taken into the edit buffer of its mode replaces that buffer's
// image and no other; a mode other than split or double changes nothing.
TEST_F(StackBanks, StackEditTakesTheImageOfItsModeOnly)
{
    auto &session = ProgramSession::current();
    const QByteArray split = session.stackEdit(0)->Data, dbl = session.stackEdit(1)->Data;
    const QByteArray image(STK_Program::ImageSize, char(7));
    struct Case {
        // Counts the edit buffers, 0 for split and 1 for double, unlike the numbers setMode takes.
        // That is why 2 is refused here.
        int mode;
        bool taken;
    } cases[] = {{0, true}, {1, true}, {2, false}, {-1, false}};
    for (const auto &c : cases) {
        // Both buffers get their first images back, so an image taken in one case cannot pass for
        // the result of the next.
        session.takeStackIntoEdit(0, split);
        session.takeStackIntoEdit(1, dbl);
        EXPECT_EQ(session.takeStackIntoEdit(c.mode, image), c.taken) << c.mode;
        EXPECT_EQ(session.stackEdit(0)->Data, c.mode == 0 ? image : split) << c.mode;
        EXPECT_EQ(session.stackEdit(1)->Data, c.mode == 1 ? image : dbl) << c.mode;
    }
}

} // namespace

namespace
{

TEST_F(StackBanks, StackLoadsItsLayerProgramsIntoTheEditBuffers)
{
    // The two programs get different names so that each edit buffer shows which place it was
    // loaded from.
    BankEdits::changeProgram(3, 7, [](VAV_Program &p) { p.SetNameA("Lower"); });
    BankEdits::changeProgram(0, 0, [](VAV_Program &p) { p.SetNameA("Upper"); });
    STK_Program stack(0);
    // Bytes 64 and 65 are the bank and program of the lower layer, 96 and 97 those of the upper.
    // 255 in both upper bytes leads to bank 0, program 0, the one named "Upper".
    stack.Data[64] = 3;
    stack.Data[65] = 7;
    stack.Data[96] = char(255); // reads as 0
    stack.Data[97] = char(255);
    StackActs::set_LOWER_Program(ProgramSession::current(), stack);
    StackActs::set_UPPER_Program(ProgramSession::current(), stack);
    EXPECT_EQ(ProgramSession::current().programEdit(0)->trimName(), "Lower");
    EXPECT_EQ(ProgramSession::current().programEdit(1)->trimName(), "Upper");
    EXPECT_EQ(ProgramSession::current().Cur_SBn[0], 3);
    EXPECT_EQ(ProgramSession::current().Cur_SPr[0], 7);
    EXPECT_EQ(rec.only("EDIT"), (QStringList{"EDIT 0", "EDIT 1"}));

    // A reference to a place that holds nothing leaves the edit buffer alone.
    stack.Data[64] = 30;
    StackActs::set_LOWER_Program(ProgramSession::current(), stack);
    EXPECT_EQ(ProgramSession::current().programEdit(0)->trimName(), "Lower");
    // The current bank number stays too, so it still matches the program left in the buffer.
    EXPECT_EQ(ProgramSession::current().Cur_SBn[0], 3);
}

} // namespace
