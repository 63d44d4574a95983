/*
 * Drives the popup menus with scripted answers and checks the name displays. A test sets
 * rec.popupChoice to the shown entry to pick, or -1 to dismiss the menu, then reads rec.lastMenu
 * for what was offered and rec.log for what followed. The tag given to the category menu decides
 * whether the choice is handed back, announced, or stored in a bank. For stacks the mode decides
 * which list is changed, so setMode has to come before the menu call. The display tests start the
 * model themselves and clear the log before the announcement they check.
 */
#include "common/BankEdits.h"
#include <gtest/gtest.h>

#include "ModelRecorder.h"
#include "base/Dialogs.h"
#include "library/Libraries.h"
#include "model/BankNames.h"
#include "model/ModeControls.h"
#include "model/PopupMenus.h"
#include "model/ProgramActs.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/STK_Program.h"
#include "model/VAV_Program.h"
#include "model/ZUR_Zip.h"
#include "model/Zov_2_Module.h"
#include "model/newStackModule.h"
#include "sysex/SysexHooks.h"

namespace
{

namespace D = Declaration_Module;

class PopupMenus : public ModelTest
{
  protected:
    PopupMenus() : ModelTest(true) {}

    void SetUp() override
    {
        ModelTest::SetUp();
        // Must follow the base set-up, so that nothing logged there counts in a test.
        rec.clear();
    }
};

TEST_F(PopupMenus, CategoryMenuAlwaysOffersTheTwentySixLabels)
{
    // A label past index 25 must not lengthen the menu: it still ends at tag 25, with 26 entries.
    libraries.PLIB->Cat_Label[30] = "Extra";
    rec.popupChoice = -1;
    EXPECT_EQ(D::PopCatMenu("WR", 0, 0), -1);
    ASSERT_EQ(rec.lastMenu.size(), 26);
    EXPECT_EQ(rec.lastMenu.at(0).text, "- Not Assigned -");
    EXPECT_EQ(rec.lastMenu.at(25).text, "Arpeggiator");
    EXPECT_EQ(rec.lastMenu.at(25).tag, 25);
}

TEST_F(PopupMenus, CategoryMenuResultByTag)
{
    // WR and NUM hand the choice back, so WR with 4 gives 4. The other tags give 0 after a pick,
    // as RN does with 9. A dismissed menu gives -1, which keeps it apart from the valid choice 0.
    struct Case {
        const char *tag;
        int choice;
        qint64 result;
    } cases[] = {{"WR", 4, 4},    {"NUM", 7, 7},  {"RN", 9, 0},   {"BN", 3, 0},   {"STKBN", 3, 0},
                 {"other", 2, 0}, {"WR", -1, -1}, {"RN", -1, -1}, {"BN", -1, -1}, {"STKBN", -1, -1}};
    for (const auto &c : cases) {
        rec.popupChoice = c.choice;
        EXPECT_EQ(D::PopCatMenu(c.tag, 1, 2), c.result) << c.tag << " " << c.choice;
    }
}

TEST_F(PopupMenus, RenameTakesTheChosenCategory)
{
    rec.popupChoice = 9;
    D::PopCatMenu("RN", 0, 0);
    // The call itself returns 0 for RN, so the category reaches the rename through this
    // announcement, as number and label.
    EXPECT_EQ(rec.only("RENAME"), QStringList{"RENAME 9 Soft Bass"});
}

TEST_F(PopupMenus, BankCategoryIsStoredAndWritten)
{
    rec.popupChoice = 11;
    D::PopCatMenu("BN", 2, 5);
    EXPECT_EQ(ProgramSession::current().programBanks()[2][5]->Cat(), 11);
    const QStringList syx = rec.only("SYX");
    ASSERT_EQ(syx.size(), 1);
    // After f0 10 58 come the command 02, the bank and the place, the same header as a program
    // bank dump.
    EXPECT_TRUE(syx.at(0).startsWith("SYX f0 10 58 02 02 05"));

    // A place that holds no program is left alone.
    rec.clear();
    // Bank and place are tried separately: bank 20 with the place accepted above, then bank 2 with
    // place 200.
    D::PopCatMenu("BN", 20, 5);
    D::PopCatMenu("BN", 2, 200);
    EXPECT_TRUE(rec.sent().isEmpty());
}

TEST_F(PopupMenus, BankCategoryOutsideTheUserBanksIsKeptLocallyAndSaidSo)
{
    QStringList boxes;
    Dialogs::Hooks &d = Dialogs::hooks();
    d.message = [&boxes](const QString &t) { boxes.append(t); };
    // In these banks the category changes in memory and is announced with bank and place, while
    // the message box replaces the sending.
    for (qint64 bank : {6, 12, 19}) {
        rec.clear();
        // The boxes add up over the rounds, so without this the second bank would already count
        // two.
        boxes.clear();
        rec.popupChoice = 7;
        D::PopCatMenu("BN", bank, 9);
        EXPECT_EQ(ProgramSession::current().programBanks()[size_t(bank)][9]->Cat(), 7) << bank;
        EXPECT_TRUE(rec.sent().isEmpty()) << bank;
        EXPECT_EQ(rec.only("BANK"), QStringList{QString("BANK %1 9").arg(bank)}) << bank;
        ASSERT_EQ(boxes.size(), 1) << bank;
        EXPECT_TRUE(boxes.at(0).contains("computer only")) << bank;
    }
}

TEST_F(PopupMenus, StackCategoryFollowsTheEditModeNotTheList)
{
    // The re-stored stack goes to the instrument as a store message of its slot.
    QList<QByteArray> sent;
    // Collects the raw bytes, which the unpacking at the end of the test needs.
    SysexHooks::hooks().sendSysex = [&](const QByteArray &m) { sent << m; };
    rec.popupChoice = 6;
    ModeControls::setMode(1);
    D::PopCatMenu("STKBN", 1, 3);
    EXPECT_EQ(ProgramSession::current().stackBanks(true)[1][3]->Cat(), 6);
    // Both modes have a bank 1 with a place 3, so only this check on the other list shows that the
    // mode chose the target.
    EXPECT_EQ(ProgramSession::current().stackBanks(false)[1][3]->Cat(), 0);
    ModeControls::setMode(0);
    rec.popupChoice = 8;
    D::PopCatMenu("STKBN", 1, 3);
    EXPECT_EQ(ProgramSession::current().stackBanks(false)[1][3]->Cat(), 8);
    ASSERT_EQ(sent.size(), 2);
    for (const QByteArray &m : sent)
        EXPECT_EQ(m.left(6), QByteArray::fromHex("F010580C0103"));
    // Byte 2 of the unpacked block is the category. The first message must carry 6 and the second
    // 8, in the order of the two menu calls.
    EXPECT_EQ(ZUR_Zip::UnPackData(sent[0].left(159)).at(2), 6);
    EXPECT_EQ(ZUR_Zip::UnPackData(sent[1].left(159)).at(2), 8);
}

// The factory stack banks cannot be written on the instrument: a category
// chosen there is refused as every stack write is, stored nowhere and sent
// nowhere.
TEST_F(PopupMenus, StackCategoryOfAFactoryBankIsRefused)
{
    QList<QByteArray> sent;
    SysexHooks::hooks().sendSysex = [&](const QByteArray &m) { sent << m; };
    QStringList boxes;
    Dialogs::hooks().message = [&boxes](const QString &t) { boxes.append(t); };
    rec.popupChoice = 9;
    // The user banks end at a different number in each mode: bank 2 is refused in mode 1, yet
    // taken in mode 0 at the end of this test.
    const struct {
        qint64 mode, bank;
    } factory[] = {{1, 2}, {1, 3}, {0, 3}, {0, 4}, {0, 5}};
    for (const auto &c : factory) {
        ModeControls::setMode(c.mode);
        const bool split = c.mode == 1;
        // Compared with its earlier value, because a factory stack may already have a category
        // other than 0.
        const qint64 before = newStackModule::stackAt(split, c.bank, 3)->Cat();
        boxes.clear();
        D::PopCatMenu("STKBN", c.bank, 3);
        EXPECT_EQ(newStackModule::stackAt(split, c.bank, 3)->Cat(), before) << c.mode << " " << c.bank;
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Stacks can only be written into the user stack banks.")})
            << c.mode << " " << c.bank;
    }
    EXPECT_TRUE(sent.isEmpty());
    // The user banks still take it.
    ModeControls::setMode(0);
    D::PopCatMenu("STKBN", 2, 3);
    EXPECT_EQ(ProgramSession::current().stackBanks(false)[2][3]->Cat(), 9);
    // Exactly one, since the five refusals before it added nothing to the list.
    EXPECT_EQ(sent.size(), 1);
    ModeControls::setMode(0);
}

TEST_F(PopupMenus, BankAndGroupMenus)
{
    rec.popupChoice = 5;
    EXPECT_EQ(D::PopBankMenu(), 5);
    ASSERT_EQ(rec.lastMenu.size(), 6);
    EXPECT_EQ(rec.lastMenu.at(1).text, "VE-8");
    rec.popupChoice = 15;
    EXPECT_EQ(D::PopGroupMenu(), 15);
    ASSERT_EQ(rec.lastMenu.size(), 16);
    EXPECT_EQ(rec.lastMenu.at(15).text, "Group 16");
    rec.popupChoice = -1;
    EXPECT_EQ(D::PopGroupMenu(), -1);
}

TEST_F(PopupMenus, FreeMenuKeepsTheCallersIndexes)
{
    // The empty text is dropped, so the menu shows Copy, the separator and Paste as entries 0, 1
    // and 2. The result is still the index in this list: picking entry 2 returns 3 for Paste.
    const QStringList items = {"Copy", "", "-", "Paste"};
    rec.popupChoice = 0;
    EXPECT_EQ(Program_Module::PopMenu(items, 10, 20), 0);
    ASSERT_EQ(rec.lastMenu.size(), 3);
    EXPECT_EQ(rec.lastMenu.at(1).text, "-");
    EXPECT_FALSE(rec.lastMenu.at(1).hasTag);
    rec.popupChoice = 2;
    EXPECT_EQ(Program_Module::PopMenu(items, 10, 20), 3);
    // The separator has no tag to return, so choosing it counts as no choice.
    rec.popupChoice = 1; // the separator
    EXPECT_EQ(Program_Module::PopMenu(items, 10, 20), -1);
    rec.popupChoice = 0;
    // An empty list gives -1 even though a choice of 0 is waiting.
    EXPECT_EQ(Program_Module::PopMenu({}, 0, 0), -1);
}

class Refresh : public ModelTest
{
};

TEST_F(Refresh, NameDisplaysReadTheEditBufferAndItsPlace)
{
    ModelState::startUp();
    // The buffer gets its own bytes back, so what matters here is the slot it now belongs to: bank
    // 0, place 9. The position shown below comes from it.
    ProgramSession::current().takeSlotIntoEdit(1, 0, 9, ProgramSession::current().programEdit(1)->Data);
    {
        // The block ends the edit, and with it the edit's own announcement, before the log is
        // cleared. The EDIT 1 checked below is then the one from Display_B_Sound.
        BankEdits::ProgramEditBuffer edit(1);
        edit.SetNameA("  Pad");
        edit.SetCat(4);
    }
    rec.clear();
    ProgramActs::Display_B_Sound(*ProgramSession::current().programEdit(1));
    EXPECT_EQ(rec.log, QStringList{"EDIT 1"});
    const auto lcd = Program_Module::NameLCD(1);
    EXPECT_EQ(lcd.name, "Pad");
    EXPECT_EQ(lcd.category, libraries.categoryLabel(4));
    // Places count from 0 in groups of eight: 9 / 8 = 1 gives group 2, and 9 % 8 = 1 gives program
    // 2.
    EXPECT_EQ(lcd.position, "1 VA-Z8: G 2 P 2");
    EXPECT_EQ(lcd.bank, 0);
    EXPECT_EQ(lcd.place, 9);
}

// The stack display names the stack's own bank, not program bank 0.
TEST_F(Refresh, StackDisplayShowsTheStackBanksPosition)
{
    ModelState::startUp();
    ModeControls::setMode(1);
    // Bank 1 is named Split+ because mode 1 was set first; bank and place are the stack's own
    // selection, apart from the slots of the program layers.
    newStackModule::set_STK_B(1);
    newStackModule::set_STK_P(9);
    BankEdits::StackEditBuffer(0).SetNameA(QStringLiteral("Stack"));
    const auto lcd = Program_Module::NameLCD(2);
    EXPECT_EQ(lcd.name, "Stack");
    EXPECT_EQ(lcd.position, "Split+: G 2 P 2");
    EXPECT_EQ(lcd.bank, 1);
    EXPECT_EQ(lcd.place, 9);
}

} // namespace
