/*
 * Checks the 512-byte program record byte by byte: the name at 102 to 121, the category at 124 and
 * a few flag bytes. Each test writes bytes through a setter or straight into Data, reads them back
 * through the accessors, then looks at the raw bytes again for unwanted changes. Tests that use
 * edit buffers or banks call ModelState::startUp first, because the session holds no records for
 * them before that. The last test compares the built-in image with the parameter table.
 */
#include "common/BankEdits.h"
#include <gtest/gtest.h>

#include "app/CoreWiring.h"
#include "library/Libraries.h"
#include "model/InitialProgram.h"
#include "model/ModelState.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "model/Zov_2_Module.h"

namespace
{

// ShortImageIsNotOkAndStaysInBounds replaces the initial-program source and does not put it back
// itself, so the joinFloors call in TearDown is the one step between it and the next test.
class ProgramRecord : public ::testing::Test
{
  protected:
    Libraries libraries;
    void SetUp() override { CoreWiring::joinFloors(libraries); }
    void TearDown() override { CoreWiring::joinFloors(libraries); }

    // The size must be exactly 512: SetData answers 511 bytes with the initial program instead.
    // Zero filling means that a flag or byte a test finds set was set by that test.
    static VAV_Program full()
    {
        VAV_Program p;
        p.SetData(QByteArray(512, char(0)));
        return p;
    }
};

TEST_F(ProgramRecord, NameShowsControlBytesAsSpacesAndLeavesTheImageAsItCame)
{
    VAV_Program p = full();
    // Fills 102 to 121 with "Pad" and 17 spaces, so the bytes poked below land on known blanks.
    // Byte 105 is character 3, 107 is character 5 and 110 is character 8. 0 and 19 come out as
    // spaces while 20 is kept, which puts the limit between 19 and 20.
    p.SetNameA("Pad");
    p.Data[101] = 7; // before the name: not read as part of it
    p.Data[105] = 0;
    p.Data[106] = 19;
    p.Data[107] = 20;
    p.Data[110] = 'X';
    const QByteArray stored = p.Data;
    const QString shown = QStringLiteral("Pad  ") + QChar(20) + QStringLiteral("  X") + QString(11, ' ');
    EXPECT_EQ(p.Name(), shown);
    EXPECT_EQ(p.NameCL(), shown);
    EXPECT_EQ(p.trimName(), shown.trimmed());
    EXPECT_EQ(p.trimNameCL(), shown.trimmed());
    EXPECT_EQ(p.Data, stored);
}

TEST_F(ProgramRecord, SetNameAPadsAndCutsAtTwentyBytes)
{
    VAV_Program p = full();
    // Marks on both sides of the name field. They are checked after all three writes, and the
    // 25-letter name would run over byte 122 if it were not cut at 20.
    p.Data[101] = 7;
    p.Data[122] = 9;
    p.SetNameA("Pad");
    EXPECT_EQ(p.Data.mid(102, 20), QByteArray("Pad") + QByteArray(17, ' '));
    EXPECT_EQ(p.trimName(), "Pad");
    EXPECT_EQ(p.Name(), QString("Pad") + QString(17, ' '));
    p.SetNameA("ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(p.Data.mid(102, 20), QByteArray("ABCDEFGHIJKLMNOPQRST"));
    // The two UTF-8 bytes are one character, stored as the single Latin-1 byte 0xE9 at 102 + 3 =
    // 105. One byte per character keeps the 20-byte limit equal to 20 characters.
    p.SetNameA(QString::fromUtf8("Caf\xc3\xa9"));
    EXPECT_EQ(p.trimName(), QString::fromUtf8("Caf\xc3\xa9"));
    EXPECT_EQ(quint8(p.Data.at(105)), 0xE9);
    // Neighbours stay.
    EXPECT_EQ(p.Data.at(101), 7);
    EXPECT_EQ(p.Data.at(122), 9);
}

// Reading a category never writes: a search or a list refresh must leave
// the stored record as it is. A value above 25 reads as 0.
TEST_F(ProgramRecord, CategoryAboveTwentyFiveReadsAsZeroAndStaysAsStored)
{
    // stored goes in through SetCat, read is what Cat gives back, and after is the raw byte 124.
    // For 26 these are 26, 0 and 26: the limit applies on reading, not on writing.
    struct Case {
        int stored;
        qint64 read;
        int after;
    } cases[] = {{25, 25, 25}, {26, 0, 26}, {200, 0, 200}, {0, 0, 0}};
    for (const auto &c : cases) {
        VAV_Program p = full();
        p.SetCat(c.stored);
        EXPECT_EQ(p.Cat(), c.read) << c.stored;
        // Without the cast, 200 would read as -56 where char is signed.
        EXPECT_EQ(quint8(p.Data.at(124)), c.after) << c.stored;
    }
    VAV_Program p = full();
    p.SetCat(9);
    EXPECT_EQ(p.Category(), "Soft Bass");
}

TEST_F(ProgramRecord, CompareLooksAtTheFirst150BytesOnly)
{
    VAV_Program a = full();
    VAV_Program b = full();
    // Byte 150 is the first one outside the comparison and 149 the last one inside it.
    b.Data[150] = 1;
    EXPECT_TRUE(a.Compare(b));
    b.Data[149] = 1;
    EXPECT_FALSE(a.Compare(b));
}

TEST_F(ProgramRecord, SetDataCopiesAWholeImageAndFallsBackToTheInitialProgram)
{
    VAV_Program p;
    QByteArray block(512, char(3));
    p.SetData(block);
    // Changing the caller's array afterwards must not reach the record, which still holds 3.
    block[0] = 9;
    EXPECT_EQ(p.Data.at(0), 3);
    EXPECT_TRUE(p.OK());

    // One byte short is enough for the block to be refused as a whole; none of its bytes are kept
    // or padded.
    p.SetData(QByteArray(511, char(1)));
    EXPECT_EQ(p.Data, InitialProgram::Basic_Program_VAV());
    EXPECT_EQ(p.trimName(), "Basic Program");
}

TEST_F(ProgramRecord, CopyFromKeepsTheReceiversLayer)
{
    // Creates the edit buffers; buffer 1 carries LAYER 1 from here on, and the copy must not
    // change that.
    ModelState::startUp();
    VAV_Program source = full();
    source.SetNameA("Copied");
    BankEdits::ProgramEditBuffer(1).CopyFrom(source);
    const VAV_Program *edit = ProgramSession::current().programEdit(1);
    EXPECT_EQ(edit->LAYER, 1);
    EXPECT_EQ(edit->trimName(), "Copied");
}

TEST_F(ProgramRecord, FlagsAndTempo)
{
    VAV_Program p = full();
    EXPECT_FALSE(p.Arp_ON());
    EXPECT_FALSE(p.is_Unison());
    p.TurnOn_Arp();
    p.Data[74] = 1;
    EXPECT_TRUE(p.Arp_ON());
    EXPECT_TRUE(p.is_Unison());
    p.Data[81] = 7;
    EXPECT_EQ(p.Arp_Tempo(), "7 BPM");
    p.Data[81] = 120;
    EXPECT_EQ(p.Arp_Tempo(), "120 BPM");
}

// A record that holds less than a whole image (not filled yet, or filled
// from a short initial-program file) is not OK and is never read or written
// past its end.
TEST_F(ProgramRecord, ShortImageIsNotOkAndStaysInBounds)
{
    // INITIALIZE takes what the source gives as it is, without the length check of SetData, so
    // this is a way to get a 10-byte record. Name and category lie at 102 and 124, past its end:
    // reads give blanks or 0 and writes are dropped.
    InitialProgram::setSource([] { return QByteArray(10, char(65)); });
    VAV_Program p;
    p.INITIALIZE();
    EXPECT_FALSE(p.OK());
    EXPECT_EQ(p.Data.size(), 10);
    EXPECT_EQ(p.Name(), QString(20, ' '));
    EXPECT_EQ(p.Cat(), 0);
    p.SetNameA("Pad");
    p.SetCat(3);
    p.TurnOn_Arp();
    EXPECT_EQ(p.Data, QByteArray(10, char(65)));
    EXPECT_FALSE(p.Arp_ON());
    VAV_Program empty;
    EXPECT_FALSE(empty.OK());
    // Two empty records have no 150 bytes to compare, yet must count as equal.
    EXPECT_TRUE(empty.Compare(VAV_Program()));
}

TEST_F(ProgramRecord, StartUpMakesTwoLayeredEditBuffersAndLeavesSparePlacesEmpty)
{
    ModelState::startUp();
    ASSERT_TRUE(ProgramSession::current().programEdit(0));
    ASSERT_TRUE(ProgramSession::current().programEdit(1));
    EXPECT_EQ(ProgramSession::current().programEdit(0)->LAYER, 0);
    EXPECT_EQ(ProgramSession::current().programEdit(1)->LAYER, 1);
    EXPECT_TRUE(ProgramSession::current().programEdit(0)->OK());
    // Programs use places 0 to 127, so index 128 exists in the array but stays null.
    for (int bank = 0; bank < Declaration_Module::BankCount; ++bank)
        EXPECT_FALSE(ProgramSession::current().programBanks()[bank][128]);
    for (int bank : {20, 21, 22, 23, 24})
        EXPECT_FALSE(ProgramSession::current().programBanks()[bank][0]);
    // Bank 19, program 127 is the last filled place. Beyond it, and for negative numbers,
    // programAt must return null instead of indexing the arrays.
    EXPECT_TRUE(ProgramSession::current().programAt(19, 127));
    EXPECT_FALSE(ProgramSession::current().programAt(19, 128));
    EXPECT_FALSE(ProgramSession::current().programAt(-1, 0));
    EXPECT_FALSE(ProgramSession::current().programAt(25, 0));
}

} // namespace

namespace
{

// The built-in initial program holds a value inside every defined parameter's range.
TEST(InitialProgramImage, BuiltInImageIsAWholeProgramWithinTheRanges)
{
    Libraries libraries;
    CoreWiring::joinFloors(libraries);
    ModelState::startUp();
    const QByteArray image = InitialProgram::builtIn();
    ASSERT_EQ(image.size(), 512);
    for (int i = 0; i < 512; ++i) {
        const auto &c = ProgramSession::current().ParV[i];
        // Places without a parameter, or with a negative CntType, have no range to hold the byte
        // against.
        if (c && c->CntType >= 0) {
            EXPECT_GE(quint8(image.at(i)), c->Min) << i;
            EXPECT_LE(quint8(image.at(i)), c->Max) << i;
        }
    }
    VAV_Program p;
    p.SetData(image);
    EXPECT_EQ(p.trimName(), "Basic Program");
    EXPECT_EQ(p.Cat(), 0);
    CoreWiring::joinFloors(libraries);
}

} // namespace
