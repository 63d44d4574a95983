#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/PrefStore_Module.h"

namespace
{
struct PrefStoreTest : ::testing::Test {
    QTemporaryDir root;
    const PrefStore_Module::PreferencesRoot ownPreferences{root.path()};
};
} // namespace

TEST_F(PrefStoreTest, FoldersEndInTheSeparatorAndTheProductFolderSitsInside)
{
    EXPECT_EQ(PrefStore_Module::app_Pref_Path(), root.path() + "/");
    EXPECT_EQ(PrefStore_Module::PREFER_FOLDER(), root.path() + "/Tarnvale/");
    EXPECT_EQ(PrefStore_Module::path_Preferences(), PrefStore_Module::PREFER_FOLDER());
}

// A test's folder held inside another's gives the store back to the outer
// one when it goes, so that nothing a later step saves lands in a folder
// that is gone, or in the user's own.
TEST_F(PrefStoreTest, AnInnerFolderGivesTheStoreBackToTheOuterOneWhenItGoes)
{
    QTemporaryDir inner;
    {
        const PrefStore_Module::PreferencesRoot held(inner.path());
        EXPECT_EQ(PrefStore_Module::app_Pref_Path(), inner.path() + "/");
        ASSERT_TRUE(PrefStore_Module::Save_PREFER("vaz8lib.ini", "inner"));
    }
    EXPECT_EQ(PrefStore_Module::app_Pref_Path(), root.path() + "/");
    EXPECT_TRUE(PrefStore_Module::Load_PREFER("vaz8lib.ini").isEmpty());
    ASSERT_TRUE(PrefStore_Module::Save_PREFER("vaz8lib.ini", "outer"));
    EXPECT_EQ(PrefStore_Module::Load_PREFER("vaz8lib.ini"), QByteArray("outer"));
    QFile innerFile(inner.filePath("Tarnvale/vaz8lib.ini"));
    ASSERT_TRUE(innerFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(innerFile.readAll(), QByteArray("inner"));
}

TEST_F(PrefStoreTest, FirstSaveCreatesTheFolderAndASecondReplacesTheFile)
{
    ASSERT_FALSE(QDir(root.filePath("Tarnvale")).exists());
    ASSERT_TRUE(PrefStore_Module::Save_PREFER("vaz8lib.ini", "a long first content"));
    ASSERT_TRUE(PrefStore_Module::Save_PREFER("vaz8lib.ini", "short"));
    EXPECT_EQ(PrefStore_Module::Load_PREFER("vaz8lib.ini"), QByteArray("short"));
}

TEST_F(PrefStoreTest, EmptyAndMissingFilesReadAlikeAndReadingCreatesNothing)
{
    EXPECT_TRUE(PrefStore_Module::Load_PREFER("never.dat").isEmpty());
    EXPECT_FALSE(QDir(root.filePath("Tarnvale")).exists());
    ASSERT_TRUE(PrefStore_Module::Save_PREFER("empty.dat", QByteArray()));
    EXPECT_TRUE(QFile::exists(root.filePath("Tarnvale/empty.dat")));
    EXPECT_TRUE(PrefStore_Module::Load_PREFER("empty.dat").isEmpty());
}

TEST_F(PrefStoreTest, BytesOfEveryValueComeBackUnchanged)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all += char(i);
    ASSERT_TRUE(PrefStore_Module::Save_PREFER("bytes.dat", all));
    EXPECT_EQ(PrefStore_Module::Load_PREFER("bytes.dat"), all);
    PrefStore_Module::Preference_File_Save_Bin("soundGenK7.prfn", all);
    EXPECT_EQ(PrefStore_Module::Preference_File_Load_Bin("soundGenK7.prfn"), all);
}

TEST_F(PrefStoreTest, FailedSaveReportsFalseAndKeepsTheOldFile)
{
    ASSERT_TRUE(PrefStore_Module::Save_PREFER("za8phantombanks.dat", "old banks"));
    // A folder standing where the file should go cannot be replaced.
    ASSERT_TRUE(QDir().mkpath(root.filePath("Tarnvale/vaz8lib.ini")));
    EXPECT_FALSE(PrefStore_Module::Save_PREFER("vaz8lib.ini", "x"));
    EXPECT_FALSE(PrefStore_Module::Save_PREFER("", "x"));
    EXPECT_EQ(PrefStore_Module::Load_PREFER("za8phantombanks.dat"), QByteArray("old banks"));
}
