/*
 * Covers the accessors that hand out the program, stack, bank and preset images. An accessor takes
 * its file from the current resources folder when the content fits, and otherwise gives the
 * FactoryData image, so callers get usable bytes either way. The outcome of the first call is
 * kept, which is why a test puts its file in place before it calls the accessor. The fixture gives
 * each test an empty folder of its own, while the last test reads the folder filled by the build.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "base/AtomicFile.h"
#include "model/BundleData.h"
#include "model/FactoryData.h"

namespace
{
// The order of the members matters: `own` is built from the path of `resources`, so the folder
// must be declared first. They are destroyed in reverse, so `own` ends while the folder still
// exists.
struct BundleDataTest : ::testing::Test {
    QTemporaryDir resources;
    const BundleData::ResourcesFolder own{resources.path()};
    void put(const QString &name, const QByteArray &bytes)
    {
        // A failed assertion leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(AtomicFile::write(resources.filePath(name), bytes));
    }
};

QByteArray program(char fill)
{
    return QByteArray(512, fill);
}
} // namespace

TEST_F(BundleDataTest, AFileOfTheRightSizeIsReturnedByteForByteAndKept)
{
    QByteArray bytes = program('\0');
    // Bytes that a text-mode read or a zero-terminated copy would change or cut. 512 is 85 rounds
    // of six plus two, so the image ends in 0x00 0x0d, where trimming would show.
    const char odd[] = {'\x00', '\x0d', '\x0a', '\x80', '\xff', '\x1a'};
    for (int i = 0; i < 512; ++i)
        bytes[i] = odd[i % 6];
    put("Basic_Program_VAV.dat", bytes);
    EXPECT_EQ(x_Basic_Program_VAV::Basic_Program_VAV(), bytes);
    EXPECT_TRUE(BundleData::cameFromFile("Basic_Program_VAV.dat"));
    // With the file gone, a second match shows that the bytes were kept and not read again.
    QFile::remove(resources.filePath("Basic_Program_VAV.dat"));
    EXPECT_EQ(x_Basic_Program_VAV::Basic_Program_VAV(), bytes);
}

TEST_F(BundleDataTest, WrongSizedOrMissingFilesFallBackToTheBuiltInImage)
{
    struct Case {
        const char *file;
        QByteArray content; // empty: no file at all
        // A pointer, so the accessor runs in the loop, after the row's file is written, and not
        // while the table is built.
        QByteArray (*accessor)();
        QByteArray builtIn;
    };
    // A size may miss by a single byte, as 151 does for the 150-byte split. The Default_Double row
    // puts in initialStack(0), the image the split accessor falls back to. Each row has a file of
    // its own, so a kept result cannot reach the next row.
    const Case cases[] = {
        {"Basic_Program_VAV.dat", QByteArray(511, 'x'), x_Basic_Program_VAV::Basic_Program_VAV,
         FactoryData::initialProgram()},
        {"Default_Split.dat", QByteArray(151, '\2'), x_Default_Split::Default_Split,
         FactoryData::initialStack(0)},
        // A double stack where the split should be is no initial split.
        {"Default_Double.dat", FactoryData::initialStack(0), x_Default_Double::Default_Double,
         FactoryData::initialStack(1)},
        {"vaz8_program_banks.dat", QByteArray(65536 + 1, 'x'), x_vaz8_program_banks::vaz8_program_banks,
         FactoryData::programBanks()},
        {"vaz8_split_banks.dat", {}, x_vaz8_split_banks::vaz8_split_banks, FactoryData::splitBanks()},
        {"vaz8_double_banks.dat", QByteArray(19199, 'x'), x_vaz8_double_banks::vaz8_double_banks,
         FactoryData::doubleBanks()},
        {"VA_Z8_user.dat", QByteArray(1000, 'x'), x_VA_Z8_user::VA_Z8_user, FactoryData::userPresets()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        if (!c.content.isEmpty())
            put(c.file, c.content);
        EXPECT_EQ(c.accessor(), c.builtIn);
        EXPECT_FALSE(BundleData::cameFromFile(c.file));
    }
}

TEST_F(BundleDataTest, NoResourcesFolderStillGivesUsableImages)
{
    const BundleData::ResourcesFolder nowhere(resources.filePath("nowhere"));
    EXPECT_EQ(x_Default_Split::Default_Split().size(), 150);
    // Byte 1 tells the two stack images apart: 2 in the split, 3 in the double.
    EXPECT_EQ(quint8(x_Default_Split::Default_Split()[1]), 2);
    EXPECT_EQ(quint8(x_Default_Double::Default_Double()[1]), 3);
}

TEST_F(BundleDataTest, OneAccessorLeavesTheOthersUnread)
{
    // Called only for its side effect. The check below holds only if images loaded by earlier
    // tests in the same process no longer count as loaded.
    x_Default_Split::Default_Split();
    EXPECT_TRUE(BundleData::isLoaded("Default_Split.dat"));
    for (const char *other : {"Basic_Program_VAV.dat", "Default_Double.dat", "vaz8_program_banks.dat",
                              "vaz8_split_banks.dat", "vaz8_double_banks.dat", "VA_Z8_user.dat"})
        EXPECT_FALSE(BundleData::isLoaded(other)) << other;
}

TEST_F(BundleDataTest, EveryOlderFormOfThePresetSetIsTaken)
{
    for (int size :
         {FactoryData::UserBlockSizeOld1, FactoryData::UserBlockSizeOld2, FactoryData::UserBlockSize})
        EXPECT_TRUE(BundleData::sizeFits("VA_Z8_user.dat", size)) << size;
    EXPECT_FALSE(BundleData::sizeFits("vaz8_program_banks.dat", 0));
    EXPECT_FALSE(BundleData::sizeFits("unknown.dat", 512));
}

TEST(BuiltResources, TheBuildMakesEverySevenFilesAndTheAccessorsTakeThem)
{
    const BundleData::ResourcesFolder built(VAZ8_BUILD_RESOURCES);
    const std::pair<const char *, QByteArray (*)()> files[] = {
        {"Basic_Program_VAV.dat", x_Basic_Program_VAV::Basic_Program_VAV},
        {"Default_Split.dat", x_Default_Split::Default_Split},
        {"Default_Double.dat", x_Default_Double::Default_Double},
        {"vaz8_program_banks.dat", x_vaz8_program_banks::vaz8_program_banks},
        {"vaz8_split_banks.dat", x_vaz8_split_banks::vaz8_split_banks},
        {"vaz8_double_banks.dat", x_vaz8_double_banks::vaz8_double_banks},
        {"VA_Z8_user.dat", x_VA_Z8_user::VA_Z8_user},
    };
    for (const auto &[name, accessor] : files) {
        EXPECT_FALSE(accessor().isEmpty()) << name;
        // The built-in image is not empty either, so only this shows that the file was taken. It
        // is asked after the accessor, which does the loading.
        EXPECT_TRUE(BundleData::cameFromFile(name)) << name;
    }
}
