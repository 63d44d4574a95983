/*
 * Checks how SysexClass takes a stream of bytes apart into messages, names their kinds and files
 * them by bank and slot. Extract appends each whole message to SYX and reports on that one call;
 * syxType, getProgram and getStack then work by the index of a message in the collection.
 * SortCollection is a separate, later step that fills the O_ tables and the counts from what has
 * been collected. Since both steps add to what is already there, most cases start with a fresh
 * collection.
 */
#include <gtest/gtest.h>

#include "files/FilesFixture.h"
#include "model/SysexMessage.h"
#include "sysex/SysexClass.h"

namespace
{
// Builds a message that is all zeros but for its head, command, ninth byte and end. The length
// must be at least 5, or the closing F7, written last, would replace the command; byte9 has an
// effect only from 10 bytes up.
QByteArray withLength(int length, quint8 command, quint8 byte9 = 0)
{
    QByteArray m(length, '\0');
    m[0] = char(0xF0);
    m[1] = 0x10;
    m[2] = 0x58;
    m[3] = char(command);
    if (length > 8)
        m[8] = char(byte9);
    m[length - 1] = char(0xF7);
    return m;
}
} // namespace

// A message cut short, wherever it is cut, is left out and counted: it never
// merges with the next one. Real-time bytes inside a message are no part of
// it and cut nothing.
TEST(SysexFile, SplittingSkipsJunkAndLeavesOutEveryCutMessage)
{
    const QByteArray bank = programBankFile(2);
    auto message = [&bank](int n) { return bank.mid(599 * n, 599); };
    QByteArray statusInside = bank;
    statusInside[599 * 5 + 200] = char(0x90);
    QByteArray realTime = bank;
    // The later position goes first, so that this insertion does not move the earlier one. Both
    // bytes land in message 3, which grows from 599 to 601 bytes in the stream.
    realTime.insert(599 * 3 + 300, QByteArray::fromHex("FE"));
    realTime.insert(599 * 3 + 100, QByteArray::fromHex("F8"));
    struct Case {
        const char *name;
        QByteArray data;
        // The case with two cuts adds up like this: messages 0 and 1 are whole and 2 stops after 9
        // bytes; 3 to 6 are whole and 7 stops after 5; 8 to 126 are whole and 127 lacks its F7.
        // That is 2 + 4 + 119 = 125 taken. Messages 2 and 7 count as cut, while the last, ended by
        // the data and not by another message, only sets cutShort.
        qint64 count;
        qint64 programs;
        qint64 cut;
        bool cutShort;
    } cases[] = {
        {"bank", bank, 128, 128, 0, false},
        {"junk around", "text" + bank.left(599) + "more" + bank.mid(599) + "end", 128, 128, 0, false},
        {"unfinished last", bank.left(bank.size() - 1), 127, 127, 0, true},
        {"cut in the middle", bank.left(599 * 10 + 300) + bank.mid(599 * 11), 127, 127, 1, false},
        {"two cut and the last",
         bank.left(599 * 2 + 9) + bank.mid(599 * 3, 599 * 4 + 5) + bank.mid(599 * 8, 599 * 120 - 1), 125, 125,
         2, true},
        {"a status byte inside", statusInside, 127, 127, 1, false},
        {"real-time bytes inside", realTime, 128, 128, 0, false},
        {"F0 inside", QByteArray::fromHex("F041F0105802F7"), 1, 0, 1, false},
        {"F0 F0", QByteArray::fromHex("F0F0F7"), 1, 0, 1, false},
        {"bare F0 F7", QByteArray::fromHex("F0F7"), 1, 0, 0, false},
        {"no F0", QByteArray("plain text, nothing else"), 0, 0, 0, false},
        {"a lone F0", QByteArray::fromHex("F01058"), 0, 0, 0, true},
        {"empty", QByteArray(), 0, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SysexClass collection;
        const SysexClass::Extracted e = collection.Extract(c.data);
        // The result is true even when messages were cut or none was found; it turns false when a
        // full collection had to leave some out.
        EXPECT_TRUE(e);
        EXPECT_EQ(e.taken, c.count);
        EXPECT_EQ(e.leftOut, 0);
        EXPECT_EQ(e.cut, c.cut);
        EXPECT_EQ(e.cutShort, c.cutShort);
        EXPECT_EQ(collection.Count, c.count);
        qint64 programs = 0;
        for (qint64 n = 0; n < collection.Count; ++n)
            programs += collection.syxType(n) == 5;
        EXPECT_EQ(programs, c.programs);
    }
    SysexClass collection;
    collection.Extract(realTime);
    EXPECT_EQ(collection.SYX[3], message(3));
    // The second call appends, so its message is the last one. It begins at the second F0; the F0
    // 41 before it is dropped.
    collection.Extract(QByteArray::fromHex("F041F0105802F7"));
    EXPECT_EQ(collection.SYX.at(collection.Count - 1), QByteArray::fromHex("F0105802F7"));
}

// A file of everything the instrument holds (6 program, 4 split and 6 double
// banks) fits whole; past the capacity the collection keeps what it took
// and counts every whole message it left out.
TEST(SysexFile, ACollectionHoldsTheWholeInstrumentAndCountsWhatItLeavesOut)
{
    EXPECT_GE(SysexClass::Capacity, (6 + 4 + 6) * 128);
    QByteArray whole;
    for (int i = 0; i < (6 + 4 + 6) * 128; ++i)
        whole += QByteArray::fromHex("F00102F7");
    SysexClass instrument;
    const SysexClass::Extracted all = instrument.Extract(whole);
    EXPECT_TRUE(all);
    EXPECT_EQ(instrument.Count, 2048);

    QByteArray data;
    for (int i = 0; i < SysexClass::Capacity + 3; ++i)
        data += QByteArray::fromHex("F00102F7");
    SysexClass collection;
    // The unfinished F0 01 at the end sets cutShort but is not among the 3 left out, which are
    // whole messages.
    SysexClass::Extracted e = collection.Extract(data + QByteArray::fromHex("F001"));
    EXPECT_FALSE(e);
    EXPECT_EQ(collection.Count, SysexClass::Capacity);
    EXPECT_EQ(e.taken, SysexClass::Capacity);
    EXPECT_EQ(e.leftOut, 3);
    EXPECT_TRUE(e.cutShort);
    // A full collection takes nothing more.
    e = collection.Extract(QByteArray::fromHex("F003F7"));
    // The numbers belong to this call alone: 1 left out, not 4 with those of the call before.
    EXPECT_EQ(e.taken, 0);
    EXPECT_EQ(e.leftOut, 1);
    EXPECT_EQ(collection.Count, SysexClass::Capacity);
    SysexClass twice;
    twice.Extract(QByteArray::fromHex("F001F7"));
    twice.Extract(QByteArray::fromHex("F002F7"));
    EXPECT_EQ(twice.Count, 2);
    EXPECT_EQ(twice.SYX[1], QByteArray::fromHex("F002F7"));
}

TEST(SysexFile, KindsComeFromLengthAndCommandAndStacksOnlyFromASplitOrDoubleType)
{
    struct Case {
        const char *name;
        QByteArray message;
        // A stack's kind is its type byte, 2 or 3, and the plus form adds 1000, hence 1003. The
        // group kinds equal their commands: 0x15 is 21, 0x19 is 25. Kind 0 means not recognised,
        // yet such a message is still kept in the collection.
        qint64 kind;
    } cases[] = {
        {"program dump", withLength(599, 0x02), 5},
        {"edit-buffer program", withLength(597, 0x03), 0},
        {"599 with command 03", withLength(599, 0x03), 0},
        {"split stack", withLength(159, 0x07, 2), 2},
        {"double stack", withLength(159, 0x07, 3), 3},
        // A damaged type byte must never make a stack pass for a program.
        {"stack with type 5", withLength(159, 0x07, 5), 0},
        {"stack with type 0", withLength(159, 0x07, 0), 0},
        {"double plus", withLength(1349, 0x0C, 3), 1003},
        {"plus with type 5", withLength(1349, 0x0C, 5), 0},
        {"program group", withLength(4765, 0x15), 21},
        {"stack group", withLength(1237, 0x16), 22},
        {"plus group", withLength(10757, 0x17), 23},
        {"quad group", withLength(4933, 0x19), 25},
    };
    for (const Case &c : cases) {
        SysexClass collection;
        collection.Extract(c.message);
        EXPECT_EQ(collection.syxType(0), c.kind) << c.name;
        // An index past the end also gives 0, so 0 alone does not tell a missing message from an
        // unknown one.
        EXPECT_EQ(collection.syxType(1), 0) << c.name;
    }
}

TEST(SysexFile, ProgramsAndStacksUnpackFromTheirMessages)
{
    SysexClass collection;
    collection.Extract(SysexMessage::programDump(1, 4, taggedProgram(1, 4)) +
                       SysexMessage::stackDump(0, 9, taggedStack(3, 0, 9)));
    EXPECT_EQ(collection.getProgram(0), taggedProgram(1, 4));
    EXPECT_TRUE(collection.getProgram(1).isEmpty());
    EXPECT_EQ(collection.getStack(1).left(133), taggedStack(3, 0, 9).left(133));
    // The two getters are not alike: getProgram gives nothing for a stack, but getStack hands back
    // the image of a program. A caller that needs a stack has to ask syxType first.
    EXPECT_EQ(collection.getStack(0), taggedProgram(1, 4));
    EXPECT_TRUE(collection.getStack(2).isEmpty());
}

// The staging tables take program dumps at their own bank and slot and stack
// dumps at their own slot of bank 0; what has no place there is passed over,
// and a repeated place counts again with the later image.
TEST(SysexFile, SortingFilesProgramsAndStacksIntoTheStagingTables)
{
    SysexClass collection;
    EXPECT_FALSE(collection.O_PROG[5][127]) << "a place has no record before a message is filed there";
    EXPECT_FALSE(collection.O_SPL[0][9]);
    EXPECT_FALSE(collection.O_PROG[0][128]);
    EXPECT_FALSE(collection.O_SPL[1][0]);
    // The slot is byte 5 of the dump, so this one names bank 0, slot 200.
    QByteArray past = SysexMessage::programDump(0, 0, taggedProgram(0, 0));
    past[5] = char(200);
    // Taken one by one: a file cannot bring the slot past 127, which only a
    // byte that ends a message could name.
    for (const QByteArray &message : {SysexMessage::programDump(2, 7, taggedProgram(2, 7)),
                                      SysexMessage::programDump(2, 7, taggedProgram(2, 8)),
                                      SysexMessage::programDump(5, 127, taggedProgram(5, 127)),
                                      SysexMessage::programDump(6, 0, taggedProgram(6, 0)), past,
                                      SysexMessage::stackDump(3, 9, taggedStack(2, 3, 9)),
                                      SysexMessage::stackDump(0, 4, taggedStack(3, 0, 4)),
                                      SysexMessage::programEditDump(taggedProgram(1, 1))})
        ASSERT_TRUE(collection.additem(message));
    // Messages keep the order they were added in, so the split is number 5 and the double number
    // 6, as the checks below rely on.
    collection.SortCollection();
    EXPECT_EQ(collection.O_PROG[2][7]->Data, taggedProgram(2, 8)) << "the later image stays";
    EXPECT_TRUE(collection.O_P_OK[2][7]);
    // Counts messages filed, not places filled: both dumps went to bank 2, slot 7.
    EXPECT_EQ(collection.Program_Count[2], 2);
    EXPECT_EQ(collection.O_PROG[5][127]->Data, taggedProgram(5, 127));
    EXPECT_EQ(collection.Program_Count[5], 1);
    EXPECT_EQ(collection.Program_Count[0], 0) << "a slot past 127 has no place";
    EXPECT_FALSE(collection.O_P_OK[1][1]) << "an edit-buffer dump is no stored program";
    // The bank byte of a stack dump is not used.
    EXPECT_EQ(collection.O_SPL[0][9]->Data, collection.getStack(5));
    EXPECT_EQ(collection.O_DBL[0][4]->Data, collection.getStack(6));
    EXPECT_FALSE(collection.O_PROG[2][8]) << "places no message reached stay without a record";
    EXPECT_FALSE(collection.O_SPL[0][4]);
    EXPECT_FALSE(collection.O_DBL[0][9]);
    EXPECT_EQ(collection.Split_Count, 1);
    EXPECT_EQ(collection.DoubleCount, 1);
    // The counts are not reset at the start of a run, so 2 + 2 gives 4; they match the collection
    // only after a single run.
    collection.SortCollection();
    EXPECT_EQ(collection.Program_Count[2], 4) << "a second run counts again";
}
