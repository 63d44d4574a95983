#include <gtest/gtest.h>

#include "files/FilesFixture.h"
#include "model/SysexMessage.h"
#include "sysex/SysexClass.h"

namespace
{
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

TEST(SysexFile, SplittingSkipsJunkMergesAnOpenMessageAndDropsAnUnfinishedLast)
{
    const QByteArray bank = programBankFile(2);
    struct Case {
        const char *name;
        QByteArray data;
        qint64 count;
        int firstLength;
    } cases[] = {
        {"bank", bank, 128, 599},
        {"junk around", "text" + bank.left(599) + "more" + bank.mid(599) + "end", 128, 599},
        {"unfinished last", bank.left(bank.size() - 1), 127, 599},
        {"F0 inside", QByteArray::fromHex("F041F0105802F7"), 1, 7},
        {"bare F0 F7", QByteArray::fromHex("F0F7"), 1, 2},
        {"no F0", QByteArray("plain text, nothing else"), 0, 0},
        {"empty", QByteArray(), 0, 0},
    };
    for (const Case &c : cases) {
        SysexClass collection;
        EXPECT_TRUE(collection.Extract(c.data)) << c.name;
        EXPECT_EQ(collection.Count, c.count) << c.name;
        if (c.count > 0)
            EXPECT_EQ(collection.SYX[0].size(), c.firstLength) << c.name;
    }
}

TEST(SysexFile, AFullCollectionKeepsTheFirst2001AndSaysTheRestWasLeftOut)
{
    QByteArray data;
    for (int i = 0; i < 2002; ++i)
        data += QByteArray::fromHex("F00102F7");
    SysexClass collection;
    EXPECT_FALSE(collection.Extract(data));
    EXPECT_EQ(collection.Count, 2001);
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
    EXPECT_EQ(collection.getStack(0), taggedProgram(1, 4));
    EXPECT_TRUE(collection.getStack(2).isEmpty());
}
