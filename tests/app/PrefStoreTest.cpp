#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "base/PrefStore_Module.h"
#include "common/FileBytes.h"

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
        ASSERT_TRUE(putStoreFile("vaz8lib.ini", "inner"));
    }
    EXPECT_EQ(PrefStore_Module::app_Pref_Path(), root.path() + "/");
    EXPECT_EQ(storeFileBytes("vaz8lib.ini"), QByteArray());
    ASSERT_TRUE(putStoreFile("vaz8lib.ini", "outer"));
    EXPECT_EQ(storeFileBytes("vaz8lib.ini"), QByteArray("outer"));
    EXPECT_EQ(fileBytes(inner.filePath("Tarnvale/vaz8lib.ini")), QByteArray("inner"));
}
