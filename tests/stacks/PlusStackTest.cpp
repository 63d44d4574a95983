/*
 * Checks the stack messages that carry their two programs along, next to the plain ones that carry
 * the stack alone. Module_Plus packs such messages, and STP_Class takes received ones apart with
 * set_RomData or set_EditData and puts them into the banks or edit buffers of the ProgramSession.
 * The other way, write_STACK_ROM_DATA stores a stack and sends it; the tests find sent messages in
 * syx and control changes in rec. Session, editor mode and hooks are shared state, so a test sets
 * the mode it depends on before a message arrives.
 */
#include "common/BankEdits.h"
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "StackFixture.h"
#include "model/Module_Plus.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/ZUR_Zip.h"
#include "sysex/STP_Class.h"

namespace
{

using PlusStack = StackTest;

TEST_F(PlusStack, ProgramBanksOfThePlusStackBanks)
{
    // Four stack banks own a pair of program banks, and the value is the first of the pair: split
    // bank 1 has 12 and 13, split bank 3 has 16 and 17, double bank 1 has 14 and 15, double bank 4
    // has 18 and 19. The other cases give -1, numbers outside the tables included.
    struct Case {
        bool split;
        qint64 bank, plus;
    } cases[] = {{true, 0, -1},  {true, 1, 12},  {true, 2, -1},  {true, 3, 16},
                 {false, 0, -1}, {false, 1, 14}, {false, 2, -1}, {false, 3, -1},
                 {false, 4, 18}, {false, 5, -1}, {true, 4, -1},  {false, -1, -1}};
    for (const auto &c : cases)
        EXPECT_EQ(Module_Plus::getPPB(c.split, c.bank), c.plus) << c.split << " " << c.bank;
}

TEST_F(PlusStack, MessagesByteForByte)
{
    // The lengths follow from the packing, which sends 7 bytes as 8. The 133 record bytes a
    // message carries become 19 * 8 = 152; an edit message adds 5 bytes of framing, giving 157,
    // and a store message 7, giving 159.
    const QByteArray stack = pattern(2);
    // The plain edit message never reads the programs.
    EXPECT_EQ(Module_Plus::PACK_EDIT_STACK(true, false, stack, programPattern(1), {}).size(), 157);
    // An empty program travels as 512 zero bytes, the upper one six bytes after the lower.
    const QByteArray plus = Module_Plus::PACK_EDIT_STACK(true, true, stack, {}, programPattern(3));
    // A 512-byte program fills 74 groups of 7, so it takes 518 bytes, the last six as padding. 133
    // + 518 + 518 = 1169 bytes are 167 groups, and 167 * 8 + 5 = 1341.
    ASSERT_EQ(plus.size(), 1341);
    const QByteArray record = ZUR_Zip::UnPackData(plus);
    EXPECT_EQ(record.mid(133, 518), QByteArray(518, '\0'));
    EXPECT_EQ(record.mid(651, 512), programPattern(3));

    // Split bank 2 owns no program banks, so the two programs are left out of its message; bank 3
    // below sends them.
    EXPECT_EQ(Module_Plus::PACK_ROM_STACK(true, stack, programPattern(1), programPattern(2), 2, 5).size(),
              159);
    const QByteArray rom =
        Module_Plus::PACK_ROM_STACK(true, stack, programPattern(1), programPattern(2), 3, 5);
    ASSERT_EQ(rom.size(), 1349);
    EXPECT_EQ(rom.mid(0, 6), QByteArray::fromHex("F010580C0305"));
    // The packed stack ends at 6 + 152 = 158, where the lower program block begins with 2, its
    // program bank and the slot. Those 3 bytes and 592 packed ones take 595, so the upper block
    // begins at 158 + 595 = 753.
    EXPECT_EQ(quint8(rom[158]), 2);
    EXPECT_EQ(quint8(rom[159]), 16);
    EXPECT_EQ(quint8(rom[160]), 5);
    EXPECT_EQ(quint8(rom[753]), 2);
    EXPECT_EQ(quint8(rom[754]), 17);
    const QByteArray sent = ZUR_Zip::UnPackData(rom.left(159));
    // The sent copy has its references turned to the places of the two programs: hex 10 05 is bank
    // 16, slot 5, and hex 11 05 is bank 17, slot 5.
    EXPECT_EQ(sent.mid(64, 2), QByteArray::fromHex("1005"));
    EXPECT_EQ(sent.mid(96, 2), QByteArray::fromHex("1105"));
    EXPECT_EQ(sent.mid(133), QByteArray(17, '\0'));
    EXPECT_EQ(stack, pattern(2)); // the caller's record is not changed
}

TEST_F(PlusStack, AssertSizeOnlyLengthens)
{
    QByteArray block(4, 'a');
    // An unchanged data pointer shows that a block which is long enough is not reallocated.
    // constData is used because it does not detach the array.
    const char *before = block.constData();
    Module_Plus::MEM_AssertSize(block, 4);
    EXPECT_EQ(block.constData(), before);
    Module_Plus::MEM_AssertSize(block, 6);
    // The length has to be given: taken from the literal alone, the array would end at its first
    // zero byte.
    EXPECT_EQ(block, QByteArray("aaaa\0\0", 6));
}

TEST_F(PlusStack, PlusStoreMessageLandsInTheStackAndProgramBanks)
{
    mode(1);
    const QByteArray m =
        SysexMessage::stackPlusDump(1, 9, 12, pattern(2), programPattern(1), programPattern(2));
    STP_Class t;
    t.set_RomData(m, 1, 9);
    const auto stored = ProgramSession::current().stackBanks(true)[1][9];
    // Hex 0C 09 is bank 12, slot 9, where the lower program was put. The compare with the sent
    // record stops at 64 because the references begin there.
    EXPECT_EQ(stored->Data.mid(64, 2), QByteArray::fromHex("0C09"));
    EXPECT_EQ(stored->Data.mid(96, 2), QByteArray::fromHex("0D09"));
    EXPECT_EQ(stored->Data.left(64), pattern(2).left(64));
    EXPECT_EQ(program(12, 9)->Data, programPattern(1));
    EXPECT_EQ(program(13, 9)->Data, programPattern(2));
    EXPECT_TRUE(t.is_SPL());
    EXPECT_FALSE(t.is_DBL());
}

// The name shown while a stack arrives reads control bytes as spaces; the
// stored stack keeps the bytes the instrument sent.
TEST_F(PlusStack, AReceivedStacksNameIsShownWithSpacesAndStoredAsItCame)
{
    mode(1);
    QByteArray stack = pattern(2);
    // The escape for 3 ends before the L, which is no hex digit, so these are nine bytes, padded
    // to 20. For display the 3 becomes a space, and the 1 at the end goes with the padding.
    stack.replace(STK_Program::NameOffset, STK_Program::NameLength,
                  QByteArray("Pad\x03Lead\x01", 9).leftJustified(20));
    STP_Class t;
    t.set_RomData(SysexMessage::stackDump(0, 9, stack), 0, 9);
    EXPECT_EQ(t.trimName(), QStringLiteral("Pad Lead"));
    EXPECT_EQ(ProgramSession::current().stackBanks(true)[0][9]->Data.mid(STK_Program::NameOffset, 9),
              QByteArray("Pad\x03Lead\x01", 9));
    EXPECT_EQ(t.S_DATA.mid(STK_Program::NameOffset, 9), QByteArray("Pad\x03Lead\x01", 9));
}

TEST_F(PlusStack, PlainStoreMessageForAPlusBankLeavesTheProgramBanks)
{
    mode(1);
    // A plus message for split bank 1, slot 9 would put its lower program here, so a plain message
    // taken for one would show.
    program(12, 9)->SetData(programPattern(4));
    STP_Class t;
    t.set_RomData(SysexMessage::stackDump(1, 9, pattern(2)), 1, 9);
    EXPECT_EQ(ProgramSession::current().stackBanks(true)[1][9]->Data.left(133), pattern(2).left(133));
    EXPECT_EQ(program(12, 9)->Data, programPattern(4));
}

// Bank and slot bytes from the instrument or a file are checked against the
// tables before they index anything; a message for a place outside is dropped.
TEST_F(PlusStack, StoreMessagesForPlacesOutsideTheBanksAreDropped)
{
    // Bank 4 is too high for a split stack and bank 6 for a double one, slots end at 127, and type
    // 9 is neither kind of stack.
    struct Case {
        quint8 type;
        qint64 bank, slot;
    } cases[] = {{2, 4, 0}, {3, 6, 0}, {2, 0, 128}, {3, 200, 5}, {9, 6, 0}, {2, -1, 0}};
    // The editor starts in double mode, so a split message that was acted on before its place was
    // checked would give itself away by a mode change.
    mode(2);
    for (const auto &c : cases) {
        const QByteArray before = ProgramSession::current().stackBanks(true)[0][0]->Data;
        rec.clear();
        STP_Class t;
        t.set_RomData(SysexMessage::stackPlusDump(int(c.bank), int(c.slot), 12, pattern(c.type), {}, {}),
                      c.bank, c.slot);
        EXPECT_EQ(ProgramSession::current().stackBanks(true)[0][0]->Data, before);
        EXPECT_TRUE(rec.only("CC 176 119").isEmpty()) << "no mode change for bank " << c.bank;
    }
}

TEST_F(PlusStack, PlusEditMessageFillsTheEditBuffersOfItsKind)
{
    struct Case {
        quint8 type;
        int buffer;
    } cases[] = {{2, 0}, {3, 1}};
    for (const auto &c : cases) {
        // Starting from normal mode, the message itself has to bring the editor into the mode of
        // its stack.
        mode(0);
        STP_Class t;
        int shown = 0;
        SysexHooks::hooks().showWriteStack = [&] { ++shown; };
        // Layer A came from a slot and was edited since.
        ProgramSession &session = ProgramSession::current();
        session.takeSlotIntoEdit(0, 2, 17, programPattern(9));
        session.changeEdit(0, programPattern(8));
        t.set_EditData(SysexMessage::stackPlusEditDump(pattern(c.type), programPattern(1), programPattern(2)),
                       true);
        // The program edit buffers hold what the instrument's hold, which
        // came from no slot a Write could propose.
        for (const int layer : {0, 1}) {
            EXPECT_FALSE(session.editChanged(layer)) << layer;
            EXPECT_FALSE(session.editOrigin(layer)) << layer;
        }
        // Buffer 0 holds the split stack being edited and buffer 1 the double one. The same
        // reference is read again after the plain message below.
        const auto &edit = ProgramSession::current().stackEdit(size_t(c.buffer));
        EXPECT_EQ(edit->Data.left(133), pattern(c.type).left(133));
        // Bytes 133..149 of a stack from an 18 message are the lower field's first bytes.
        EXPECT_EQ(edit->Data.mid(133), programPattern(1).left(17));
        EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, programPattern(1));
        EXPECT_EQ(ProgramSession::current().programEdit(1)->Data, programPattern(2));
        // The write window opens once the dump has been handled.
        EXPECT_EQ(shown, 0);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(VAV_Mode_Module::is_SPLIT(), c.type == 2);

        // A plain message carries 133 bytes, so the last 17 become zero and do not keep what the
        // plus message left there. It does not ask for the write window either.
        t.set_EditData(SysexMessage::stackEditDump(pattern(c.type)), false);
        EXPECT_EQ(edit->Data.mid(133), QByteArray(17, '\0'));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(shown, 1);
    }
}

TEST_F(PlusStack, StoringRefusesRecordsOfTheWrongShape)
{
    STP_Class t;
    // The fill of 2 makes byte 1 the split type, so only the length can be the reason for the
    // refusal. The calls after it have the right length and fail by type 4, by split bank 4 and by
    // slot 128.
    for (int length : {149, 151})
        EXPECT_TRUE(t.write_STACK_ROM_DATA(QByteArray(length, '\2'), {}, {}, 0, 0, true).isEmpty());
    EXPECT_TRUE(t.write_STACK_ROM_DATA(pattern(4), {}, {}, 0, 0, true).isEmpty());
    EXPECT_TRUE(t.write_STACK_ROM_DATA(pattern(2), {}, {}, 4, 0, true).isEmpty());
    EXPECT_TRUE(t.write_STACK_ROM_DATA(pattern(3), {}, {}, 0, 128, true).isEmpty());
    EXPECT_TRUE(syx.isEmpty());
}

TEST_F(PlusStack, RestoringAPlusStackSendsTheProgramsAlreadyInTheBanks)
{
    program(14, 3)->SetData(programPattern(1));
    program(15, 3)->SetData(programPattern(2));
    int blocked = 0;
    SysexHooks::hooks().blockNextActivation = [&] { ++blocked; };
    STP_Class t;
    // Neither an empty program nor one of 100 bytes is whole, so both are taken from program banks
    // 14 and 15 at slot 3, and the short one does not overwrite what is there.
    const QByteArray m = t.write_STACK_ROM_DATA(pattern(3), {}, QByteArray(100, '\1'), 1, 3, true);
    ASSERT_EQ(m.size(), 1349);
    // Each slice is cut to the shape of a store message, with six bytes before the 592 packed ones
    // and one after. The lower packed data starts at 155 + 6 = 161, the upper at 750 + 6 = 756.
    EXPECT_EQ(ZUR_Zip::UnPackData(m.mid(155, 599)), programPattern(1));
    EXPECT_EQ(ZUR_Zip::UnPackData(m.mid(750, 599)), programPattern(2));
    EXPECT_EQ(program(15, 3)->Data, programPattern(2));
    EXPECT_EQ(ProgramSession::current().stackBanks(false)[1][3]->Data, pattern(3));
    ASSERT_EQ(syx.size(), 1);
    EXPECT_EQ(syx[0], m);
    EXPECT_EQ(blocked, 1);
}

// Two objects filled before either store exchange two plus stacks with their programs.
TEST_F(PlusStack, ExchangeThroughTwoCollectedObjects)
{
    // The references name the stack's own slot in banks 12 and 13, so CollectStack finds the
    // programs put there below.
    auto slotStack = [](int slot, quint8 seed) {
        QByteArray r = pattern(2, seed);
        r[64] = 12;
        r[65] = char(slot);
        r[96] = 13;
        r[97] = char(slot);
        return r;
    };
    BankEdits::changeStack(true, 1, 0, [&](STK_Program &r) { r.Data = slotStack(0, 1); });
    BankEdits::changeStack(true, 1, 1, [&](STK_Program &r) { r.Data = slotStack(1, 2); });
    program(12, 0)->SetData(programPattern(10));
    program(13, 0)->SetData(programPattern(11));
    program(12, 1)->SetData(programPattern(20));
    program(13, 1)->SetData(programPattern(21));
    STP_Class a, b;
    // Both have to be collected before the first store. That store overwrites the programs of slot
    // 1, so b, collected after it, would pick up those of a.
    a.CollectStack(ProgramSession::current().stackBanks(true)[1][0]->Data);
    b.CollectStack(ProgramSession::current().stackBanks(true)[1][1]->Data);
    a.write_STACK_ROM_DATA(a.S_DATA, a.L_DATA, a.U_DATA, 1, 1, true);
    b.write_STACK_ROM_DATA(b.S_DATA, b.L_DATA, b.U_DATA, 1, 0, true);
    EXPECT_EQ(program(12, 1)->Data, programPattern(10));
    EXPECT_EQ(program(13, 1)->Data, programPattern(11));
    EXPECT_EQ(program(12, 0)->Data, programPattern(20));
    EXPECT_EQ(program(13, 0)->Data, programPattern(21));
    EXPECT_EQ(ProgramSession::current().stackBanks(true)[1][1]->Data.left(64), pattern(2, 1).left(64));
}

TEST_F(PlusStack, CollectingReferencesOutsideTheBanksTakesNoProgram)
{
    QByteArray r = pattern(2);
    // The lower reference fails by its bank, 255, the upper one by its slot, 130.
    r[64] = char(255);
    r[65] = 0;
    r[96] = 3;
    r[97] = char(130);
    STP_Class t;
    t.CollectStack(r);
    EXPECT_TRUE(t.L_DATA.isEmpty());
    EXPECT_TRUE(t.U_DATA.isEmpty());
}

TEST_F(PlusStack, ModeSwitchSelectsTheWholeStackOfTheRightKind)
{
    // The lower layer of a split stack: one change to the whole split stack.
    VAV_Mode_Module::Change_Mode_SPLIT();
    VAV_Mode_Module::Change_Edit_LU(1, true);
    // Getting into the starting state sends control changes too; they are dropped so that only the
    // message's own are counted.
    rec.clear();
    STP_Class t;
    t.set_RomData(SysexMessage::stackDump(0, 0, pattern(2)), 0, 0);
    EXPECT_EQ(rec.only("CC 176 119"), QStringList{"CC 176 119 2"});
    EXPECT_TRUE(VAV_Mode_Module::is_STACK());
    // Double mode and a split stack: to split.
    VAV_Mode_Module::Change_Mode_DOUBLE();
    rec.clear();
    t.set_RomData(SysexMessage::stackDump(0, 0, pattern(2)), 0, 0);
    EXPECT_EQ(rec.only("CC 176 119"), QStringList{"CC 176 119 2"});
    // Already there: nothing.
    rec.clear();
    t.set_RomData(SysexMessage::stackDump(0, 1, pattern(2)), 0, 1);
    EXPECT_TRUE(rec.only("CC 176 119").isEmpty());
}

} // namespace
