#include <gtest/gtest.h>

#include "model/SysexMessage.h"
#include "model/ZUR_Zip.h"

#include <random>

namespace
{

QByteArray randomBytes(int n, unsigned seed)
{
    std::mt19937 gen(seed);
    QByteArray b(n, '\0');
    for (char &c : b)
        c = char(gen() & 0xFF);
    return b;
}

// A reference packer written straight from the description of the stream, to
// check the word-wise one against.
QByteArray referencePack(const QByteArray &record, int packedLength)
{
    QByteArray out;
    for (int g = 0; g < packedLength / 8; ++g) {
        int top = 0;
        QByteArray seven;
        for (int k = 0; k < 7; ++k) {
            const int at = 7 * g + k;
            const int v = at < record.size() ? quint8(record[at]) : 0;
            if (v > 127)
                top += 1 << k;
            seven.append(char(v > 127 ? v - 128 : v));
        }
        out.append(char(top));
        out.append(seven);
    }
    return out;
}

bool allBelow128(const QByteArray &b)
{
    for (char c : b)
        if (quint8(c) > 127)
            return false;
    return true;
}

} // namespace

TEST(Packing, PacksEachRecordKindToItsFixedLengthAsTheReferenceDoes)
{
    struct Case {
        int record;
        int packed;
    } cases[] = {{150, 152}, {512, 592}, {1174, 1336}};
    for (const Case &c : cases) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            const QByteArray record = randomBytes(c.record, seed);
            const QByteArray packed = ZUR_Zip::PackData(record);
            ASSERT_EQ(packed.size(), c.packed);
            EXPECT_EQ(packed, referencePack(record, c.packed)) << c.record << " seed " << seed;
            EXPECT_TRUE(allBelow128(packed));
            // Appended to a message under way, the same bytes follow it.
            QByteArray message("\xF0\x10\x58\x0C");
            ZUR_Zip::appendPacked(message, record);
            EXPECT_EQ(message, "\xF0\x10\x58\x0C" + referencePack(record, c.packed))
                << c.record << " seed " << seed;
        }
    }
}

TEST(Packing, RefusesOtherRecordLengths)
{
    for (int n : {0, 1, 149, 151, 511, 513, 1173, 1175}) {
        EXPECT_TRUE(ZUR_Zip::PackData(QByteArray(n, '\x11')).isEmpty()) << n;
        QByteArray message("\xF0\x10");
        ZUR_Zip::appendPacked(message, QByteArray(n, '\x11'));
        EXPECT_EQ(message, QByteArray("\xF0\x10")) << n;
    }
}

TEST(Packing, TopBitByteCollectsTheSevenHighBits)
{
    QByteArray record(512, '\x01');
    for (int i = 0; i < 7; ++i)
        record[i] = char(0xFF);
    record[7] = char(0x80); // first byte of the second group only
    const QByteArray packed = ZUR_Zip::PackData(record);
    EXPECT_EQ(packed.left(8), QByteArray(8, '\x7F'));
    EXPECT_EQ(quint8(packed[8]), 0x01);
    EXPECT_EQ(quint8(packed[9]), 0x00);
    // The last group holds byte 511 and six zero bytes.
    record[511] = char(0x85);
    const QByteArray tail = ZUR_Zip::PackData(record).right(8);
    EXPECT_EQ(tail, QByteArray::fromHex("0105000000000000"));
}

TEST(Packing, RecordsComeBackFromEveryMessageThatCarriesThem)
{
    const QByteArray image = randomBytes(512, 7);
    const QByteArray stack = randomBytes(150, 8);
    const QByteArray plus = randomBytes(1174, 9);

    EXPECT_EQ(ZUR_Zip::UnPackData(SysexMessage::programDump(3, 127, image)), image);
    EXPECT_EQ(ZUR_Zip::UnPackData(SysexMessage::programEditDump(image)), image);

    // Bytes 133..149 of a stack are not carried and come back zero.
    const QByteArray stackBack = stack.left(133) + QByteArray(17, '\0');
    EXPECT_EQ(ZUR_Zip::UnPackData(SysexMessage::stackDump(0, 5, stack)), stackBack);
    EXPECT_EQ(ZUR_Zip::UnPackData(SysexMessage::stackEditDump(stack)), stackBack);

    // An 18 message gives 1300 bytes: 0..1168 as packed, the rest zero.
    const QByteArray m18 = QByteArray::fromHex("F0105818") + ZUR_Zip::PackData(plus) + QByteArray(1, '\xF7');
    ASSERT_EQ(m18.size(), 1341);
    EXPECT_EQ(ZUR_Zip::UnPackData(m18), plus.left(1169) + QByteArray(131, '\0'));
}

TEST(Packing, StackPlusDumpUnpacksToItsStackRecordFirst)
{
    const QByteArray stack = randomBytes(150, 3);
    const QByteArray m =
        SysexMessage::stackPlusDump(1, 5, 12, stack, randomBytes(512, 4), randomBytes(512, 5));
    ASSERT_EQ(m.size(), 1349);
    const QByteArray out = ZUR_Zip::UnPackData(m);
    ASSERT_EQ(out.size(), 1300);
    QByteArray expected = stack.left(133);
    expected[64] = 12;
    expected[65] = 5;
    expected[96] = 13;
    expected[97] = 5;
    EXPECT_EQ(out.left(133), expected);
}

TEST(Packing, UnpackRefusesLengthsOutsideItsTable)
{
    for (int n : {0, 5, 156, 158, 160, 596, 598, 600, 1340, 1342, 1348, 1350})
        EXPECT_TRUE(ZUR_Zip::UnPackData(QByteArray(n, '\x01')).isEmpty()) << n;
}

// A top-bit byte of 128 or more never occurs in valid SysEx; read as a count
// it marks all seven bytes. Out-of-range input must still decode to the fixed
// length without reading past the message.
TEST(Packing, InvalidTopBitByteMarksAllSevenBytes)
{
    QByteArray m = QByteArray::fromHex("F0105803") + QByteArray(592, '\0') + QByteArray(1, '\xF7');
    m[4] = char(0x80);
    const QByteArray out = ZUR_Zip::UnPackData(m);
    ASSERT_EQ(out.size(), 512);
    EXPECT_EQ(out.left(8), QByteArray::fromHex("80808080808080") + QByteArray(1, '\0'));
}
