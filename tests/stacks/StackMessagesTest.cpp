/*
 * Checks the MIDI messages built from stack records and how received messages are loaded back into
 * a record. The tests call StackActs, STK_Program and the category pop-up, then compare lengths,
 * header bytes and the unpacked payload. Two message shapes recur: a plain one holding the stack
 * alone, and a plus one that also carries two whole programs. Kind 0 is a split with type byte 2,
 * kind 1 a double with type byte 3. The session is shared state, so mode, bank and stored programs
 * must be set before the calls that read them.
 */
#include "common/BankEdits.h"
#include <gtest/gtest.h>

#include "StackFixture.h"
#include "model/PopupMenus.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/StackActs.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/ZUR_Zip.h"

namespace
{

using StackMessages = StackTest;

QByteArray hex(const char *text)
{
    // fromHex skips characters that are not hex digits, so a mistyped digit shortens the result
    // instead of raising an error.
    return QByteArray::fromHex(text);
}

TEST_F(StackMessages, StoringTheEditBufferSendsNameCategoryStoreAndRequest)
{
    STK_Program stack(0);
    StackActs::WriteSaveEB_Stack(stack, "X", 3, 0, 5);
    QStringList expected;
    // One NRPN is four control changes: the number's high and low seven bits on 99 and 98, then
    // the value's on 6 and 38. 1026 gives 8 and 2, since 8 * 128 + 2 = 1026.
    auto nrpn = [&](int n, int v) {
        expected << QString("CC 176 99 %1").arg(n / 128) << QString("CC 176 98 %1").arg(n % 128)
                 << QString("CC 176 6 %1").arg(v / 128) << QString("CC 176 38 %1").arg(v % 128);
    };
    // The numbers are 1024 plus the record offset: 1026 is the category at byte 2, and 1027 to
    // 1046 are the 20 name bytes from offset 3. 88 is the code of "X"; the other 19 places must go
    // out as spaces (32).
    nrpn(1026, 3);
    nrpn(1027, 88);
    for (int n = 1028; n <= 1046; ++n)
        nrpn(n, 32);
    EXPECT_EQ(rec.sent(), expected);
    // Comparing whole lists also fixes the order: command 0B first, then 09, both for bank 0, slot
    // 5.
    EXPECT_EQ(syx, (QList<QByteArray>{hex("F010580B0005F7"), hex("F01058090005F7")}));
}

TEST_F(StackMessages, StoreMessagesByBankKind)
{
    // Different seeds make swapped programs show up in the plus check at the end.
    program(12, 9)->SetData(programPattern(1));
    program(13, 9)->SetData(programPattern(2));
    struct Case {
        bool split;
        qint64 bank;
        int length;
        const char *head;
    } cases[] = {
        {true, 0, 159, "F010580700 09"},  {true, 1, 1349, "F010580C0109"}, {false, 3, 159, "F010580703 09"},
        {false, 4, 1349, "F010580C0409"}, {true, 2, 159, "F010580702 09"},
    };
    for (const auto &c : cases) {
        STK_Program stack(c.split ? 1 : 0); // the wrong kind: the bank's kind wins
        const QByteArray m = StackActs::make_ROM_Data(ProgramSession::current(), stack, c.split, c.bank, 9);
        ASSERT_EQ(m.size(), c.length) << c.bank;
        EXPECT_TRUE(m.startsWith(QByteArray::fromHex(QByteArray(c.head).replace(' ', "")))) << c.bank;
        EXPECT_EQ(stack.get_Type(), c.split ? 2 : 3);
        EXPECT_EQ(quint8(m.back()), 0xF7);
        if (c.length == 159) {
            // Only the first 133 of the record's 150 bytes travel: 19 groups of 7 bytes become 19
            // groups of 8, which is the 152 packed bytes of the message.
            EXPECT_EQ(ZUR_Zip::UnPackData(m).left(133), stack.Data.left(133));
        }
    }
    // The plus form carries the two programs of the plus program banks at that slot.
    STK_Program stack(0);
    const QByteArray m = StackActs::make_ROM_Data(ProgramSession::current(), stack, true, 1, 9);
    // The two windows overlap by four bytes, as 155 + 599 = 754, and the second ends exactly at
    // the message's 1349.
    EXPECT_EQ(ZUR_Zip::UnPackData(m.mid(155, 599)), programPattern(1));
    EXPECT_EQ(ZUR_Zip::UnPackData(m.mid(750, 599)), programPattern(2));
}

TEST_F(StackMessages, GroupBodyCarriesBankSlotAndThePackedImageUnchanged)
{
    STK_Program stack(1);
    stack.Data = pattern(9);
    const QByteArray body = stack.build_Stack_ROM(2, 100);
    ASSERT_EQ(body.size(), 154);
    EXPECT_EQ(body.left(2), hex("0264"));
    EXPECT_EQ(body.mid(2), ZUR_Zip::PackData(pattern(9)));
    // Type 9 is neither split nor double, yet it stays: this path does not correct the type as
    // make_ROM_Data does above.
    EXPECT_EQ(quint8(stack.Data[1]), 9);
}

TEST_F(StackMessages, EditBufferSendFollowsTheMode)
{
    struct Case {
        qint64 mode, bank;
        int length;
        quint8 command;
        int type;
    } cases[] = {{1, 0, 157, 0x08, 2}, {1, 1, 1341, 0x18, 2}, {2, 2, 157, 0x08, 3}, {2, 4, 1341, 0x18, 3}};
    for (const auto &c : cases) {
        VAV_Mode_Module::Change_Edit_SD(c.mode, false);
        newStackModule::set_STK_B(c.bank);
        // Drops whatever the mode and bank changes sent, so the count of one below covers
        // Send_Edit_DATA alone.
        syx.clear();
        // Again the opposite kind, so the expected type can only come from the mode. Byte 66 marks
        // the image to be found in the edit buffer.
        STK_Program stack(c.mode == 1 ? 1 : 0);
        stack.Data[66] = 17;
        StackActs::Send_Edit_DATA(ProgramSession::current(), stack, true);
        ASSERT_EQ(syx.size(), 1);
        EXPECT_EQ(syx[0].size(), c.length);
        EXPECT_EQ(quint8(syx[0][3]), c.command);
        const auto &edit = ProgramSession::current().stackEdit(c.mode == 1 ? 0 : 1);
        EXPECT_EQ(edit->get_Type(), c.type);
        EXPECT_EQ(quint8(edit->Data[66]), 17);
        EXPECT_EQ(quint8(ZUR_Zip::UnPackData(syx[0]).at(1)), c.type);
    }
    // Without the edit buffer flag only the message goes.
    VAV_Mode_Module::Change_Edit_SD(1, false);
    newStackModule::set_STK_B(0);
    // The buffer holds 1 and the sent stack 2, so a copy into the buffer would be visible.
    BankEdits::StackEditBuffer(0).setByte(66, 1);
    STK_Program other(0);
    other.Data[66] = 2;
    StackActs::Send_Edit_DATA(ProgramSession::current(), other, false);
    EXPECT_EQ(ProgramSession::current().stackEdit(0)->Data[66], 1);
}

TEST_F(StackMessages, PlusEditMessageCarriesBothEditBuffers)
{
    ProgramSession::current().changeEdit(0, programPattern(5));
    ProgramSession::current().changeEdit(1, programPattern(6));
    STK_Program stack(0);
    const QByteArray m = StackActs::make_EDIT_Data(ProgramSession::current(), stack, true, true);
    ASSERT_EQ(m.size(), 1341);
    const QByteArray out = ZUR_Zip::UnPackData(m);
    // The whole payload is packed as one run, so offsets follow the unpacked parts: the stack
    // takes 133 bytes and each program 518, of which 512 are compared, and 133 + 518 = 651.
    EXPECT_EQ(out.mid(133, 512), programPattern(5));
    EXPECT_EQ(out.mid(651, 512), programPattern(6));
    EXPECT_EQ(StackActs::make_EDIT_Data(ProgramSession::current(), stack, true, false).size(), 157);
}

TEST_F(StackMessages, ProgramAssignmentText)
{
    STK_Program stack(0);
    stack.Data[64] = 2;
    stack.Data[65] = 9;
    stack.Data[96] = char(255);
    stack.Data[97] = 127;
    EXPECT_EQ(stack.get_ProgAssign(false, 0), Declaration_Module::FormatBankProg(2, 9));
    // A stored bank of 255 reads as 0, while program 127 is kept.
    EXPECT_EQ(stack.get_ProgAssign(false, 1), Declaration_Module::FormatBankProg(0, 127));
    // With the first argument true the text is empty for both layers, although the references are
    // set.
    EXPECT_EQ(stack.get_ProgAssign(true, 0), "");
    EXPECT_EQ(stack.get_ProgAssign(true, 1), "");
}

class PlusLoad : public StackMessages
{
  protected:
    QByteArray plusMessage(bool split, int bank, int slot)
    {
        // References 3/4 and 5/6 match no expected bank, so bytes left unchanged would fail the
        // test.
        QByteArray record = pattern(split ? 2 : 3);
        record[64] = 3;
        record[65] = 4;
        record[96] = 5;
        record[97] = 6;
        return SysexMessage::stackPlusDump(bank, slot, 12, record, programPattern(7), programPattern(8));
    }
};

TEST_F(PlusLoad, StoreMessagesPointTheLayersByBank)
{
    struct Case {
        bool split;
        int bank;
        bool plus;
        int lower, upper; // expected bytes 64 and 96 (-1: as received)
    } cases[] = {
        {true, 1, false, -1, -1}, {true, 1, true, 12, 13},  {true, 3, true, 16, 17},
        {false, 1, true, 14, 15}, {false, 4, true, 18, 19}, {false, 0, true, 12, 13},
    };
    for (const auto &c : cases) {
        program(18, 9)->SetData(programPattern(1));
        program(19, 9)->SetData(programPattern(1));
        QByteArray m = plusMessage(c.split, c.bank, 9);
        if (!c.plus)
            m = SysexMessage::stackDump(c.bank, 9, pattern(c.split ? 2 : 3));
        STK_Program stack(0);
        if (c.split)
            stack.load_PlusData_S(m, c.bank, 9);
        else
            stack.load_PlusData_D(m, c.bank, 9);
        ASSERT_TRUE(stack.OK());
        const QByteArray sent = ZUR_Zip::UnPackData(m.left(159));
        // In the plain case the pattern gives 64 * 7 mod 256 = 192 as the lower bank, and even
        // that must come through unlimited.
        EXPECT_EQ(quint8(stack.Data[64]), c.lower < 0 ? quint8(sent[64]) : c.lower) << c.bank;
        EXPECT_EQ(quint8(stack.Data[96]), c.upper < 0 ? quint8(sent[96]) : c.upper) << c.bank;
        // Reading a message changes none of the editor's programs, not even
        // those of the factory Double+ bank.
        EXPECT_EQ(program(18, 9)->Data, programPattern(1)) << c.bank;
        EXPECT_EQ(program(19, 9)->Data, programPattern(1)) << c.bank;
        if (c.plus) {
            EXPECT_EQ(stack.VOICE_DN, programPattern(7));
            EXPECT_EQ(stack.VOICE_UP, programPattern(8));
        }
    }
}

// A 0C message for a bank without plus program banks carries references that
// are limited to the program banks.
TEST_F(PlusLoad, ReferencesOfOtherBanksAreLimited)
{
    QByteArray record = pattern(3);
    record[64] = 30;
    record[65] = char(200);
    record[96] = 20;
    record[97] = 127;
    STK_Program stack(1);
    // A plain store message is taken as it is.
    stack.load_PlusData_D(SysexMessage::stackDump(2, 9, record), 2, 9);
    EXPECT_EQ(quint8(stack.Data[64]), 30);
    // A plus message whose stack part keeps references of its own.
    QByteArray m = SysexMessage::stackPlusDump(2, 9, 14, record, {}, {});
    // Overwrites the 152 packed stack bytes after the 6-byte header; the length stays the same, so
    // the programs behind them do not move.
    m.replace(6, 152, ZUR_Zip::PackData(record));
    stack.load_PlusData_D(m, 2, 9);
    // Each byte is limited on its own: bank 30 and program 200 become 0, while 20 and 127 are in
    // range and stay.
    EXPECT_EQ(quint8(stack.Data[64]), 0);
    EXPECT_EQ(quint8(stack.Data[65]), 0);
    EXPECT_EQ(quint8(stack.Data[96]), 20);
    EXPECT_EQ(quint8(stack.Data[97]), 127);
}

// The category pop-up of a stack list re-stores the stack of a user bank:
// it is stored in its slot and sent to the instrument.
TEST_F(StackMessages, CategoryChangeStoresAndSendsTheStack)
{
    mode(1);
    // Answers the pop-up with entry 7, which must arrive as the category of the stack in split
    // bank 0, slot 30 (1E in the header).
    rec.popupChoice = 7;
    Declaration_Module::PopCatMenu("STKBN", 0, 30);
    const auto stored = newStackModule::stackAt(true, 0, 30);
    EXPECT_EQ(stored->Cat(), 7);
    ASSERT_EQ(syx.size(), 1);
    EXPECT_EQ(syx[0].left(6), hex("F0105807001E"));
    EXPECT_EQ(ZUR_Zip::UnPackData(syx[0]).left(133), stored->Data.left(133));
}

} // namespace
