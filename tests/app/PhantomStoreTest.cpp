#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/AtomicFile.h"
#include "app/PrefStore_Module.h"
#include "phantom/PhantomClass.h"

namespace
{
struct PhantomStoreTest : ::testing::Test {
    QTemporaryDir root;
    void SetUp() override { PrefStore_Module::setPreferencesRoot(root.path()); }
    void TearDown() override { PrefStore_Module::reset(); }
};
} // namespace

TEST_F(PhantomStoreTest, NoFileGivesOneInitialBankAndTheBanksSurviveASaveAndLoad)
{
    PhantomClass store;
    ASSERT_EQ(store.uCount, 0);
    EXPECT_EQ(store.BANK_NAME[0], "INITIAL PROGRAMS");
    EXPECT_EQ(store.DATA[0].size(), 65536);
    store.add_Bank(QByteArray(65536, '\x7f'), "Pads");
    store.add_Bank(QByteArray(65536, 'x'), "ab");
    store.add_Bank(QByteArray(100, 'x'), "refused");
    EXPECT_EQ(store.uCount, 2);
    EXPECT_EQ(store.BANK_NAME[2], "3");
    ASSERT_TRUE(store.PreSave_PHANTOM(PhantomClass::Path_PhantomData()));

    PhantomClass again;
    EXPECT_EQ(again.uCount, 2);
    EXPECT_EQ(again.BANK_NAME[1], "Pads");
    EXPECT_EQ(again.DATA[1], QByteArray(65536, '\x7f'));
}

TEST_F(PhantomStoreTest, MalformedFilesAreRefusedAndLeaveTheStoreAlone)
{
    PhantomClass store;
    const QString path = root.filePath("bad.dat");
    const QByteArray cases[] = {QByteArray(100, 'x'), QByteArray(70000, 'x'),
                                QByteArray(1000, 'x') + "endofbanks" + QByteArray(70000, 'x')};
    for (const QByteArray &content : cases) {
        ASSERT_TRUE(AtomicFile::write(path, content));
        EXPECT_FALSE(store.PreLoad_PHANTOM(path));
        EXPECT_EQ(store.uCount, 0);
    }
    // An empty name reads as the bank's number.
    ASSERT_TRUE(AtomicFile::write(path, QByteArray(65536, 'p') + "endofbanks\r\n"));
    EXPECT_TRUE(store.PreLoad_PHANTOM(path));
    EXPECT_EQ(store.BANK_NAME[0], "BANK 1");
}
