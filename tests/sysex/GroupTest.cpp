/*
 * Exercises group messages, single sysex messages that carry 8 or 32 bank entries, on their way
 * out of the editor and back into its banks. The tests put known records into the banks, let the
 * ZZZZZ builders pack them or assemble the entries by hand, then check bytes, listing lines, sent
 * messages and bank contents. Sending goes through Send_Write_Group, which works on a collection
 * passed in or on the session's SysexC, the one check_sysex_file lists. Where source and target
 * are the same place, the local copy is wiped between building and sending, so that a match proves
 * the group stored it.
 */
#include "SysexFixture.h"
#include "common/BankEdits.h"
#include "common/OwnSysexSession.h"

#include "model/ProgramSession.h"
#include "model/ZUR_Zip.h"
#include "model/newStackModule.h"
#include "sysex/Rec_Midi_Module.h"
#include "sysex/SysexClass.h"
#include "sysex/SysexSession.h"
#include "sysex/ZZZZZ.h"

using namespace SysexMessage;

namespace
{

// Fills the 128 slots that a whole-bank transmission cuts into 16 groups of 8.
void fillProgramBank(int bank)
{
    for (int slot = 0; slot < 128; ++slot)
        BankEdits::setProgram(bank, slot, testImage(bank, slot));
}

// The group goes out as a file's group does, and the editor's banks take
// what it carried once it left.
bool sendGroup(const QByteArray &group)
{
    // The group travels in a collection of its own, at index 0, instead of the session's SysexC.
    // The result is false when the group was refused, which the factory bank tests rely on.
    SysexClass collection;
    collection.additem(group);
    return ZZZZZ::Send_Write_Group(collection, 0);
}

} // namespace

TEST_F(SysexTest, ProgramGroupCarriesEightSlotsToItsTargetBank)
{
    // Slots 16 to 23 are the eight that a group starting at slot 16 carries. They are filled in
    // source bank 3, while the group is addressed to bank 5, so the two banks cannot be confused
    // in the checks.
    for (int slot = 16; slot < 24; ++slot)
        putProgram(3, slot, testImage(3, slot));
    const QByteArray group = ZZZZZ::Build_Program_Group(3, 5, 16);
    // 4 header bytes, 8 entries of 595 bytes and the final F7 make 4 + 4760 + 1 = 4765.
    ASSERT_EQ(group.size(), 4765);
    EXPECT_TRUE(group.startsWith(hex("F0105815")));
    // An entry opens with 02, the target bank and the slot. For k = 2 it starts at byte 4 + 1190 =
    // 1194 and reads 02 05 12, slot 18 in hex.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(group.mid(4 + 595 * k, 3), hex("0205") + char(16 + k)) << k;

    SysexSession::current().SysexC = std::make_shared<SysexClass>();
    SysexSession::current().SysexC->additem(group);
    refreshed.clear();
    ZZZZZ::Send_Write_Group(0);
    for (int slot = 16; slot < 24; ++slot)
        EXPECT_EQ(programData(5, slot), testImage(3, slot)) << slot;
    // Eight times the value 5: the target bank is announced once per stored slot, not once per
    // group.
    EXPECT_EQ(refreshed, QList<qint64>(8, 5));
    EXPECT_EQ(sent, QList<QByteArray>{group});
}

TEST_F(SysexTest, GroupListingNamesEverySlot)
{
    QByteArray image = testImage(0, 0);
    // The name takes 20 bytes from offset 102 and is padded with spaces. The listing keeps that
    // padding, hence the 15 spaces expected after the five letters of "Brass".
    image.replace(102, 20, QByteArray("Brass").leftJustified(20, ' '));
    putProgram(0, 0, image);
    ZZZZZ::check_Group_T(ZZZZZ::Build_Program_Group(0, 0, 0));
    // Eight slot lines and one empty line that closes the group.
    ASSERT_EQ(SysexSession::current().SysexFileContent.size(), 9);
    EXPECT_EQ(SysexSession::current().SysexFileContent[0],
              QStringLiteral("Bank 1 VA-Z8: G 1 P 1 Brass") + QString(15, QLatin1Char(' ')));
    EXPECT_TRUE(SysexSession::current().SysexFileContent[8].isEmpty());
}

TEST_F(SysexTest, StackGroupOfEmptyRecordsListsAndStoresNothing)
{
    for (int slot = 0; slot < 8; ++slot)
        putStack(true, 0, slot, QByteArray(150, '\0'));
    const QByteArray group = ZZZZZ::Build_Stack_Group(0, 0, 0, 2);
    // A plain stack entry is 154 bytes long, so 4 + 8 * 154 + 1 = 1237.
    ASSERT_EQ(group.size(), 1237);
    const QByteArray before = stackData(true, 0, 3);
    ZZZZZ::check_Stack_Group_T(group);
    // An all-zero record counts as no stack: none of the eight gets a line and just the closing
    // empty one remains. The send below still succeeds, because having nothing to store is no
    // reason for refusal.
    EXPECT_EQ(SysexSession::current().SysexFileContent, QStringList{QString()});
    EXPECT_TRUE(ZZZZZ::Distribute_Stack_Group_T(group).isEmpty());
    EXPECT_TRUE(sendGroup(group));
    EXPECT_EQ(stackData(true, 0, 3), before);
}

// The instrument keeps only its user stack banks: a group whose entries
// name a factory stack bank does not go, and the editor's factory banks
// never take it, whatever the group's kind and whichever entry names it.
TEST_F(SysexTest, AGroupAimedAtAFactoryStackBankIsRefusedWhole)
{
    const QByteArray split = testStack(2, 2, 3);
    const QByteArray doubled = testStack(3, 3, 3);
    struct Case {
        const char *what;
        QByteArray group;
        bool split;
        // Counts from zero, unlike the descriptions: "split bank 3" is index 2. Together with the
        // split flag it names the factory slot that must stay untouched.
        int bank;
    } cases[] = {
        {"a split group into split bank 3", group(StackGroup, QList<QByteArray>(8, stackEntry(2, 3, split))),
         true, 2},
        {"a double group into double bank 4",
         group(StackGroup, QList<QByteArray>(8, stackEntry(3, 3, doubled))), false, 3},
        {"a quad group with one factory entry among user ones",
         group(StackQuadGroup, QList<QByteArray>(31, stackEntry(0, 3, testStack(2, 0, 3)))
                                   << stackEntry(3, 3, doubled)),
         false, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const QByteArray factoryBefore = stackData(c.split, c.bank, 3);
        // The quad group has 31 entries that would be welcome in this user slot. Comparing it
        // afterwards shows that one factory entry stops the whole group, before any of the
        // acceptable entries is stored.
        const QByteArray userBefore = stackData(true, 0, 3);
        SysexClass collection;
        collection.additem(c.group);
        EXPECT_EQ(ZZZZZ::Group_Write_Refusal(collection, 0).toStdString(),
                  "Stacks can only be written into the user stack banks.");
        EXPECT_FALSE(ZZZZZ::Send_Write_Group(collection, 0));
        EXPECT_TRUE(sent.isEmpty());
        EXPECT_EQ(stackData(c.split, c.bank, 3), factoryBefore);
        EXPECT_EQ(stackData(true, 0, 3), userBefore);
        EXPECT_TRUE(stackRefreshed.isEmpty());
    }
}

TEST_F(SysexTest, QuadGroupFromAFileStoresEachStackByItsOwnType)
{
    QList<QByteArray> entries;
    // Even k makes a split stack for bank 0, odd k a double stack for bank 2, both in slot k. The
    // entry's address gives only bank and slot, so the type inside the record has to pick the
    // split or the double banks.
    for (int k = 0; k < 32; ++k)
        entries.append(stackEntry(k % 2 ? 2 : 0, k, testStack(k % 2 ? 3 : 2, k % 2 ? 2 : 0, k)));
    const QByteArray quad = group(StackQuadGroup, entries);
    // 32 entries of 154 bytes: 4 + 4928 + 1 = 4933.
    ASSERT_EQ(quad.size(), 4933);
    SysexSession::current().SysexC = std::make_shared<SysexClass>();
    SysexSession::current().SysexC->additem(quad);
    SysexSession::current().SysexC->additem(programDump(0, 0, testImage(0, 0)));
    ZZZZZ::check_sysex_file(0);
    ZZZZZ::check_sysex_file(1);
    // The two calls append to one listing: 32 stack lines and an empty line for the quad group,
    // then a single size line for the program dump, which is no group.
    ASSERT_EQ(SysexSession::current().SysexFileContent.size(), 34);
    EXPECT_TRUE(SysexSession::current().SysexFileContent[32].isEmpty());
    EXPECT_TRUE(SysexSession::current().SysexFileContent[33].startsWith(QStringLiteral("(Size: 599)")));

    const QByteArray bank0Before = programData(0, 0);
    ZZZZZ::Send_Write_Group(0);
    // The second message is a plain program dump. It goes out like the group, which makes two sent
    // messages, but this path does not store it in the bank.
    ZZZZZ::Send_Write_Group(1);
    EXPECT_EQ(stackData(true, 0, 4), carried(testStack(2, 0, 4)));
    EXPECT_EQ(stackData(false, 2, 5), carried(testStack(3, 2, 5)));
    EXPECT_EQ(programData(0, 0), bank0Before);
    EXPECT_EQ(sent.size(), 2);
}

TEST_F(SysexTest, GroupOfTheWrongLengthIsSentUnchangedAndStoresNothing)
{
    // Drops the last data byte and puts the F7 back, so the message is properly framed and only
    // its length, 4764 instead of 4765, is wrong.
    const QByteArray group = ZZZZZ::Build_Program_Group(1, 1, 0).left(4763) + QByteArray(1, '\xF7');
    ASSERT_EQ(group.size(), 4764);
    SysexSession::current().SysexC = std::make_shared<SysexClass>();
    SysexSession::current().SysexC->additem(group);
    ZZZZZ::check_sysex_file(0);
    EXPECT_EQ(SysexSession::current().SysexFileContent.size(), 1);
    EXPECT_TRUE(SysexSession::current().SysexFileContent[0].startsWith(QStringLiteral("(Size: 4764)")));
    ZZZZZ::Send_Write_Group(0);
    EXPECT_EQ(sent, QList<QByteArray>{group});
    EXPECT_TRUE(refreshed.isEmpty());
}

TEST_F(SysexTest, GroupEntriesOutsideTheBanksAreSkippedButTheMessageStillGoes)
{
    QList<QByteArray> entries;
    for (int k = 0; k < 8; ++k)
        entries.append(programEntry(k < 4 ? 30 : 1, k == 7 ? 200 : k, testImage(1, k)));
    const QByteArray g = group(ProgramGroup, entries);
    SysexSession::current().SysexC = std::make_shared<SysexClass>();
    SysexSession::current().SysexC->additem(g);
    ZZZZZ::Send_Write_Group(0);
    EXPECT_EQ(refreshed, QList<qint64>(3, 1));
    EXPECT_EQ(programData(1, 5), testImage(1, 5));
    EXPECT_EQ(sent.size(), 1);
}

// Each plus stack bank's groups carry its own program banks and go back into
// that same stack bank; the 01 bank byte of the message stays as it is.
TEST_F(SysexTest, StackPlusGroupsKeepTheirOwnPlusBank)
{
    struct Case {
        bool split;
        int stackBank;
        int programBank;
    } cases[] = {{true, 1, 12}, {true, 3, 16}, {false, 1, 14}, {false, 4, 18}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.programBank);
        // Each case runs as a run of its own: its description is the only one.
        OwnSysexSession run;
        TearDown();
        SetUp();
        const int type = c.split ? 2 : 3;
        for (int slot = 0; slot < 8; ++slot) {
            putStack(c.split, c.stackBank, slot, testStack(type, c.stackBank, slot));
            putProgram(c.programBank, slot, testImage(c.programBank, slot));
            putProgram(c.programBank + 1, slot, testImage(c.programBank + 1, slot));
        }
        const QByteArray g = ZZZZZ::Build_StuckPlus_Group(c.stackBank, 0, type);
        // A plus entry is a 154-byte stack entry followed by two 595-byte program entries, 1344
        // bytes in all, so 4 + 8 * 1344 + 1 = 10757. The lower program therefore starts at offset
        // 154 of an entry and the upper one at 749.
        ASSERT_EQ(g.size(), 10757);
        for (int k = 0; k < 8; ++k) {
            // The bank byte is 01 even for stack banks 3 and 4. What differs between the cases is
            // the program bank pair, such as 12 and 13 or 16 and 17.
            EXPECT_EQ(g.mid(4 + 1344 * k, 2), hex("01") + char(k));
            EXPECT_EQ(g.mid(4 + 1344 * k + 154, 3), QByteArray(1, 2) + char(c.programBank) + char(k));
            EXPECT_EQ(g.mid(4 + 1344 * k + 749, 3), QByteArray(1, 2) + char(c.programBank + 1) + char(k));
        }
        // Wipe the local copies, then let the group put them back.
        const QByteArray otherPlus = stackData(c.split, 1, 2);
        for (int slot = 0; slot < 8; ++slot) {
            putStack(c.split, c.stackBank, slot, QByteArray(150, '\0'));
            // The upper program bank is left as it was, so the checks after the send read the
            // stack and the lower program, with slot 2 speaking for the eight.
            putProgram(c.programBank, slot, QByteArray(512, '\0'));
        }
        const bool user = newStackModule::isUserStackBank(c.split, c.stackBank);
        // A factory plus bank's group would fill stack slots the instrument
        // does not keep: it does not go, and nothing of it is stored.
        const qsizetype sentBefore = sent.size();
        EXPECT_EQ(sendGroup(g), user);
        EXPECT_EQ(sent.size() - sentBefore, user ? 1 : 0);
        EXPECT_EQ(stackData(c.split, c.stackBank, 2),
                  user ? carried(testStack(type, c.stackBank, 2)) : QByteArray(150, '\0'));
        EXPECT_EQ(programData(c.programBank, 2), user ? testImage(c.programBank, 2) : QByteArray(512, '\0'));
        // For bank 1 itself the saved copy is the very slot the group refills, so the comparison
        // has meaning only for the other plus banks.
        if (c.stackBank != 1) {
            EXPECT_EQ(stackData(c.split, 1, 2), otherPlus) << "a factory plus group reached bank 1";
        }
        ZZZZZ::check_Plus_Group_T(g);
        // The listing must name the real stack bank, which the constant 01 bank byte cannot
        // supply.
        EXPECT_TRUE(SysexSession::current().SysexFileContent[0].startsWith(
            Declaration_Module::FormatBankStack(c.split, c.stackBank, 0)));
    }
}

TEST_F(SysexTest, TransmittingAProgramBankAsksThenPreparesSixteenGroups)
{
    fillProgramBank(2);
    ZZZZZ::Transmit_Program_Bank(2, 2, true);
    EXPECT_EQ(questions,
              QStringList{QStringLiteral("This will replace Bank ") + Declaration_Module::BankProgName(2) +
                          QStringLiteral(". Are you sure?")});
    const auto &c = SysexSession::current().SysexC;
    ASSERT_EQ(c->Count, 16);
    for (int g = 0; g < 16; ++g) {
        EXPECT_EQ(c->SYX[g].size(), 4765);
        EXPECT_EQ(c->SYX[g].mid(4, 3), hex("0202") + char(8 * g));
    }
    // Transmitting a bank only prepares the collection and hands over to the group transmission;
    // no message has left at this point.
    EXPECT_EQ(actions, QStringList{"groupTransmit"});
    EXPECT_TRUE(sent.isEmpty());

    questions.clear();
    ZZZZZ::Transmit_Program_Bank(4, 4, false);
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(SysexTest, AnsweringNoKeepsTheLoadedCollection)
{
    auto loaded = std::make_shared<SysexClass>();
    loaded->additem(hex("F0105806F7"));
    SysexSession::current().SysexC = loaded;
    answerYes = false;
    ZZZZZ::Transmit_Program_Bank(0, 0, true);
    ZZZZZ::Transmit_Stack_Bank(true, 0, true);
    ZZZZZ::Transmit_All_Program_Banks(true);
    // Compares the pointers, not the contents: a refused question must leave the same collection
    // object in the session, not an equal new one.
    EXPECT_EQ(SysexSession::current().SysexC, loaded);
    EXPECT_TRUE(actions.isEmpty());
}

TEST_F(SysexTest, TransmittingAllUserBanks)
{
    ZZZZZ::Transmit_All_Program_Banks(true);
    EXPECT_EQ(questions, QStringList{"This will replace VA-Z8 Program banks.  Are you sure?"});
    const auto &c = SysexSession::current().SysexC;
    ASSERT_EQ(c->Count, 96);
    // Six user banks of 16 groups make 96. Group 37, for example, belongs to bank 2 (37 / 16) and
    // starts at slot 40 (8 * 5).
    for (int i = 0; i < 96; ++i)
        EXPECT_EQ(c->SYX[i].mid(4, 3), QByteArray(1, 2) + char(i / 16) + char(8 * (i % 16))) << i;
}

TEST_F(SysexTest, TransmittingStackBanks)
{
    struct Case {
        bool split;
        int bank;
        int length;
        QByteArray firstEntry;
    } cases[] = {
        {true, 0, 1237, hex("0000")},   {false, 2, 1237, hex("0200")},  {true, 1, 10757, hex("0100")},
        {false, 1, 10757, hex("0100")}, {false, 4, 10757, hex("0100")}, {true, 3, 10757, hex("0100")},
    };
    for (const Case &c : cases) {
        ZZZZZ::Transmit_Stack_Bank(c.split, c.bank, true);
        const auto &col = SysexSession::current().SysexC;
        ASSERT_EQ(col->Count, 16);
        EXPECT_EQ(col->SYX[0].size(), c.length) << c.bank;
        EXPECT_EQ(col->SYX[0].mid(4, 2), c.firstEntry) << c.bank;
        // Byte 5 is the slot of the first entry, and the sixteenth group starts at slot 8 * 15 =
        // 120.
        EXPECT_EQ(col->SYX[15].mid(5, 1), QByteArray(1, char(120))) << c.bank;
    }
    // Plain groups are never addressed to a plus bank.
    const auto groups = ZZZZZ::FormatGroup_Arr_Stack_Bank(true, 0, 1);
    EXPECT_EQ(groups[0].mid(4, 1), hex("00"));
}

// Every record kind through every message kind that carries it, back to the
// place the message names.
TEST_F(SysexTest, RecordsRoundTripThroughEveryMessageThatCarriesThem)
{
    const QByteArray image = testImage(7, 7);
    const QByteArray lower = testImage(12, 9);
    const QByteArray upper = testImage(13, 9);
    const QByteArray split = testStack(2, 1, 9);
    QByteArray splitPlus = carried(split);
    // Bytes 64 and 65 hold the bank and slot of the lower program, 96 and 97 those of the upper
    // one. A stack that arrives with its programs is stored pointing at the plus banks that took
    // them, here 12 and 13, slot 9.
    splitPlus[64] = 12;
    splitPlus[65] = 9;
    splitPlus[96] = 13;
    splitPlus[97] = 9;

    struct Case {
        const char *what;
        std::function<void()> send;
        std::function<QByteArray()> result;
        QByteArray expected;
    } cases[] = {
        {"program in 02", [&] { Rec_Midi_Module::MIDIExclRec(programDump(4, 9, image)); },
         [] { return programData(4, 9); }, image},
        {"program in 03", [&] { Rec_Midi_Module::MIDIExclRec(programEditDump(image)); },
         [] { return ProgramSession::current().programEdit(0)->Data; }, image},
        {"program in 15",
         [&] {
             // The image goes into bank 0 while the group is aimed at bank 4, so finding it there
             // shows that the message's address was followed. Slot 9 is the second entry of the
             // group that starts at slot 8.
             putProgram(0, 9, image);
             sendGroup(ZZZZZ::Build_Program_Group(0, 4, 8));
         },
         [] { return programData(4, 9); }, image},
        {"stack in 07", [&] { Rec_Midi_Module::MIDIExclRec(stackDump(0, 9, split)); },
         [] { return stackData(true, 0, 9); }, carried(split)},
        {"stack in 08", [&] { Rec_Midi_Module::MIDIExclRec(stackEditDump(split)); },
         [] { return ProgramSession::current().stackEdit(0)->Data; }, carried(split)},
        {"stack in 16",
         [&] {
             // A factory bank may serve as the source; what matters for the refusal is the target,
             // here user bank 0.
             putStack(true, 2, 9, split);
             sendGroup(ZZZZZ::Build_Stack_Group(2, 0, 8, 2));
         },
         [] { return stackData(true, 0, 9); }, carried(split)},
        {"stack in 19",
         [&] { sendGroup(group(StackQuadGroup, QList<QByteArray>(32, stackEntry(0, 9, split)))); },
         [] { return stackData(true, 0, 9); }, carried(split)},
        {"stack in 0C", [&] { Rec_Midi_Module::MIDIExclRec(stackPlusDump(1, 9, 12, split, lower, upper)); },
         [] { return stackData(true, 1, 9); }, splitPlus},
        {"lower program in 0C",
         [&] { Rec_Midi_Module::MIDIExclRec(stackPlusDump(1, 9, 12, split, lower, upper)); },
         [] { return programData(12, 9); }, lower},
        {"upper program in 18", [&] { Rec_Midi_Module::MIDIExclRec(stackPlusEditDump(split, lower, upper)); },
         [] { return ProgramSession::current().programEdit(1)->Data; }, upper},
        {"stack in 17",
         [&] {
             putStack(true, 1, 9, splitPlus);
             putProgram(12, 9, lower);
             putProgram(13, 9, upper);
             const QByteArray g = ZZZZZ::Build_StuckPlus_Group(1, 8, 2);
             // The wipe has to come after the build, which reads the bank, and before the send.
             // Otherwise the result would match without the group having stored anything.
             putStack(true, 1, 9, QByteArray(150, '\0'));
             sendGroup(g);
         },
         [] { return stackData(true, 1, 9); }, splitPlus},
        {"upper program in 17",
         [&] {
             putStack(true, 1, 9, splitPlus);
             putProgram(13, 9, upper);
             const QByteArray g = ZZZZZ::Build_StuckPlus_Group(1, 8, 2);
             putProgram(13, 9, QByteArray(512, '\0'));
             sendGroup(g);
         },
         [] { return programData(13, 9); }, upper},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // The functions run only now, on the fresh fixture; records put in place while the table
        // was being built would not survive the reset above.
        c.send();
        EXPECT_EQ(c.result(), c.expected);
    }
}
