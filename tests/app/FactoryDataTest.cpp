/*
 * Checks the byte layout of the images FactoryData hands out: their sizes, the offsets of names,
 * type bytes and layer references, and the section markers of the preset set. Each test fetches
 * its own images, so the tests need no order.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "model/FactoryData.h"

TEST(FactoryData, ImagesHaveTheirLayoutSizes)
{
    EXPECT_EQ(FactoryData::initialProgram().size(), 512);
    EXPECT_EQ(FactoryData::initialStack(0).size(), 150);
    EXPECT_EQ(FactoryData::programBanks().size(), 20 * 65536);
    EXPECT_EQ(FactoryData::splitBanks().size(), 4 * 19200);
    EXPECT_EQ(FactoryData::doubleBanks().size(), 6 * 19200);
    EXPECT_EQ(FactoryData::userPresets().size(), 751464);
}

TEST(FactoryData, InitialProgramIsNamedWithinItsTwentyBytes)
{
    // Uncut, these 25 characters would fill bytes 102 to 126 and leave an 'n' at byte 124; cut to
    // 20 they end at byte 121.
    const QByteArray p = FactoryData::initialProgram("A name longer than twenty");
    EXPECT_EQ(p.mid(102, 20), QByteArray("A name longer than t"));
    EXPECT_EQ(quint8(p[124]), 0);
}

TEST(FactoryData, StacksCarryTheirTypeAndLayerReferences)
{
    const QByteArray split = FactoryData::initialStack(0), dbl = FactoryData::initialStack(1);
    EXPECT_EQ(quint8(split[1]), 2);
    EXPECT_EQ(quint8(dbl[1]), 3);
    // The limits match programBanks: 20 banks, each of 65536 / 512 = 128 programs.
    EXPECT_LE(quint8(split[64]), 19);
    EXPECT_LE(quint8(split[65]), 127);
    EXPECT_EQ(split.mid(3, 20).trimmed(), QByteArray("Init Split"));
}

TEST(FactoryData, FactorySlotsHaveDistinctNames)
{
    const QByteArray banks = FactoryData::programBanks();
    QSet<QByteArray> names;
    for (int i = 0; i < banks.size() / 512; ++i)
        names.insert(banks.mid(i * 512 + 102, 20));
    EXPECT_EQ(names.size(), banks.size() / 512);
}

TEST(FactoryData, PresetSetHasItsSectionMarkersInPlace)
{
    const QByteArray block = FactoryData::userPresets();
    EXPECT_TRUE(block.startsWith("VA_Z8   Data>"));
    EXPECT_TRUE(block.endsWith("<VA_Z8 stackB"));
    EXPECT_EQ(block.mid(13 + 393216, 26), QByteArray("<VA_Z8   DataVA_Z8  Stack>"));
    // Each 13 is one marker. Section 4's content starts at 732251; 19200 bytes and the closing
    // marker then end at 751464, the whole image.
    const int section3 = 13 + 393216 + 13 + 13 + 38400 + 13;
    EXPECT_EQ(block.mid(section3, 13), QByteArray("VA_Z8 StackP>"));
    // Stack 5 of the binaural bank at offset 5 x 150 of section 4's content.
    const int section4 = section3 + 13 + 300544 + 13 + 13;
    EXPECT_EQ(quint8(block[section4 + 5 * 150 + 1]), 3);
}
