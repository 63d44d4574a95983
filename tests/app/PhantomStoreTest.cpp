#include <gtest/gtest.h>

#include <QFile>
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
    static QByteArray fileBytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};
} // namespace

TEST_F(PhantomStoreTest, MakingAStoreReadsNoFile)
{
    ASSERT_TRUE(
        AtomicFile::write(PhantomClass::Path_PhantomData(), QByteArray(65536, 'p') + "endofbanksPads\r\n"));
    PhantomClass store;
    EXPECT_EQ(store.uCount, -1);
}

TEST_F(PhantomStoreTest, NoFileGivesOneInitialBankAndTheBanksSurviveASaveAndLoad)
{
    auto store = PhantomClass::Open_Store();
    ASSERT_EQ(store->uCount, 0);
    EXPECT_EQ(store->BANK_NAME[0], "INITIAL PROGRAMS");
    EXPECT_EQ(store->DATA[0].size(), 65536);
    store->add_Bank(QByteArray(65536, '\x7f'), "Pads");
    store->add_Bank(QByteArray(65536, 'x'), "ab");
    store->add_Bank(QByteArray(100, 'x'), "refused");
    EXPECT_EQ(store->uCount, 2);
    EXPECT_EQ(store->BANK_NAME[2], "3");
    ASSERT_TRUE(store->PreSave_PHANTOM(PhantomClass::Path_PhantomData()));

    auto again = PhantomClass::Open_Store();
    EXPECT_EQ(again->uCount, 2);
    EXPECT_EQ(again->BANK_NAME[1], "Pads");
    EXPECT_EQ(again->DATA[1], QByteArray(65536, '\x7f'));
}

TEST_F(PhantomStoreTest, ARefusedFileAtStartGivesTheInitialBankAndStaysOnDisk)
{
    const QByteArray broken = QByteArray(70000, 'x');
    ASSERT_TRUE(AtomicFile::write(PhantomClass::Path_PhantomData(), broken));
    auto store = PhantomClass::Open_Store();
    ASSERT_EQ(store->uCount, 0);
    EXPECT_EQ(store->BANK_NAME[0], "INITIAL PROGRAMS");
    EXPECT_EQ(fileBytes(PhantomClass::Path_PhantomData()), broken);
}

TEST_F(PhantomStoreTest, MalformedFilesAreRefusedAndLeaveTheStoreAlone)
{
    auto store = PhantomClass::Open_Store();
    store->add_Bank(QByteArray(65536, 'm'), "Mine");
    const QString path = root.filePath("bad.dat");
    const QByteArray cases[] = {QByteArray(100, 'x'), QByteArray(70000, 'x'),
                                QByteArray(1000, 'x') + "endofbanks" + QByteArray(70000, 'x')};
    for (const QByteArray &content : cases) {
        ASSERT_TRUE(AtomicFile::write(path, content));
        EXPECT_FALSE(store->PreLoad_PHANTOM(path));
        EXPECT_EQ(store->uCount, 1);
        EXPECT_EQ(store->BANK_NAME[1], "Mine");
        EXPECT_EQ(store->DATA[1], QByteArray(65536, 'm'));
    }
    EXPECT_FALSE(store->PreLoad_PHANTOM(root.filePath("missing.dat")));
    EXPECT_EQ(store->uCount, 1);
}

TEST_F(PhantomStoreTest, NamesAreTakenAsTheFileGivesThem)
{
    const QByteArray bank(65536, 'p');
    struct Case {
        const char *what;
        QByteArray file;
        qint64 uCount;
        QStringList names;
    };
    const Case cases[] = {
        {"an empty name reads as the bank's number",
         bank + bank + bank + "endofbanksA\r\nB\r\n\r\n",
         2,
         {"A", "B", "BANK 3"}},
        {"a bank the file does not name keeps its name", bank + bank + "endofbanksA\r\n", 1, {"A", "old 2"}},
        {"bytes after the last CR are not a name", bank + "endofbanksA\r\ntail", 0, {"A", "old 2"}},
        {"bytes before the tag short of a bank are dropped",
         bank + bank.left(100) + "endofbanksA\r\nB\r\n",
         0,
         {"A", "B"}},
        {"names are UTF-8", bank + "endofbanksGerät Ü\r\n", 0, {"Gerät Ü"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PhantomClass store;
        store.BANK_NAME[0] = "old 1";
        store.BANK_NAME[1] = "old 2";
        ASSERT_EQ(store.load(c.file), FormatError::None);
        EXPECT_EQ(store.uCount, c.uCount);
        for (int i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(store.BANK_NAME[size_t(i)], c.names[i]);
        EXPECT_EQ(store.DATA[0], bank);
    }
}

TEST_F(PhantomStoreTest, AStoreWithoutBanksLeavesTheFileAsItWas)
{
    const QByteArray before = QByteArray(65536, 'p') + "endofbanksKept\r\n";
    ASSERT_TRUE(AtomicFile::write(PhantomClass::Path_PhantomData(), before));
    PhantomClass empty;
    EXPECT_TRUE(empty.PreSave_PHANTOM(PhantomClass::Path_PhantomData()));
    EXPECT_EQ(fileBytes(PhantomClass::Path_PhantomData()), before);
}

TEST_F(PhantomStoreTest, AShortBankBesideOthersIsFilledUpSoTheBanksAfterItSurvive)
{
    PhantomClass store;
    ASSERT_EQ(store.load(QByteArray(65535, 's') + "endofbanksShort\r\n"), FormatError::None);
    ASSERT_EQ(store.DATA[0].size(), 65535);
    store.add_Bank(QByteArray(65536, 'n'), "Next");
    ASSERT_TRUE(store.PreSave_PHANTOM(PhantomClass::Path_PhantomData()));

    auto again = PhantomClass::Open_Store();
    ASSERT_EQ(again->uCount, 1);
    EXPECT_EQ(again->DATA[0], QByteArray(65535, 's') + '\0');
    EXPECT_EQ(again->DATA[1], QByteArray(65536, 'n'));
    EXPECT_EQ(again->BANK_NAME[1], "Next");
}
