#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include "base/AtomicFile.h"
#include "base/PrefStore_Module.h"
#include "base/SaveSoon.h"
#include "common/FileBytes.h"
#include "phantom/PhantomClass.h"

namespace
{

QByteArray bank(char fill)
{
    return QByteArray(PhantomClass::BankSize, fill);
}

// The file of a store of these banks, each filled with one letter.
QByteArray fileOf(const QByteArray &fills)
{
    PhantomClass store;
    store.ACTIVE = false;
    for (char fill : fills)
        store.add_Bank(bank(fill), QString(QLatin1Char(fill)));
    QTemporaryDir dir;
    const QString path = dir.filePath("f.dat");
    store.PreSave_PHANTOM(path);
    return fileBytes(path);
}

struct PhantomSaveSoon : ::testing::Test {
    QTemporaryDir root;
    std::optional<PrefStore_Module::PreferencesRoot> ownPreferences;
    QString path;
    PhantomClass store;

    void SetUp() override
    {
        ownPreferences.emplace(root.path());
        path = PhantomClass::Path_PhantomData();
        // A store read from its file: the banks not used yet stay there.
        ASSERT_TRUE(AtomicFile::write(path, fileOf("abc")));
        store.ACTIVE = false;
        ASSERT_TRUE(store.PreLoad_PHANTOM(path));
    }
};

} // namespace

// The write a few seconds after a change lands whole, and the store then
// knows the file holds it: neither it nor the quit writes it again.
TEST_F(PhantomSaveSoon, AChangedStoreIsWrittenAndThenKnownAsSaved)
{
    EXPECT_FALSE(store.keeper().saveSoonJob()) << "a store as read needs no write";
    store.set_prgData(1, 0, QByteArray(512, 'X'));
    SaveSoon soon([this] { return store.keeper().saveSoonJob(); }, nullptr, 0, 0);
    QSignalSpy spy(&soon, &SaveSoon::written);
    soon.changed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return spy.count() == 1; }, 10000));
    EXPECT_TRUE(spy.at(0).at(0).toBool());

    PhantomClass again;
    again.ACTIVE = false;
    ASSERT_TRUE(again.PreLoad_PHANTOM(path));
    ASSERT_EQ(again.uCount, 2);
    EXPECT_EQ(again.get_prgData(1, 0), QByteArray(512, 'X'));
    EXPECT_EQ(again.export_Str(2), bank('c'));

    EXPECT_FALSE(store.keeper().saveSoonJob());
    // Another program's file put there since stays: the store has nothing newer.
    ASSERT_TRUE(AtomicFile::write(path, "another program's"));
    EXPECT_TRUE(store.PreSave_PHANTOM(path));
    EXPECT_EQ(fileBytes(path), "another program's");
}

// The store goes on changing while the worker writes what it was. What the
// file then holds is the store as it was; the banks not used yet are still
// read from where they are now, not from the new file's places, and the
// store is written again since it differs.
TEST_F(PhantomSaveSoon, AStoreChangedDuringTheWriteKeepsItsBanksAndIsWrittenAgain)
{
    struct Case {
        const char *what;
        std::function<void(PhantomClass &)> change;
        QByteArray fills; // the store's banks after the change
    };
    const Case cases[] = {
        {"a bank added", [](PhantomClass &s) { s.add_Bank(bank('d'), "d"); }, "abcd"},
        {"other banks loaded", [](PhantomClass &s) { s.load(fileOf("yz")); }, "yz"},
        {"a program changed", [](PhantomClass &s) { s.set_prgData(0, 0, QByteArray(512, 'a')); }, "abc"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        store.set_prgData(0, 0, QByteArray(512, 'Q'));
        std::optional<SaveSoon::Job> job = store.keeper().saveSoonJob();
        ASSERT_TRUE(job);
        c.change(store);
        ASSERT_TRUE(AtomicFile::writeWith(job->path, job->produce));
        job->done(true);

        PhantomClass written;
        written.ACTIVE = false;
        ASSERT_TRUE(written.PreLoad_PHANTOM(path));
        EXPECT_EQ(written.uCount, 2);
        EXPECT_EQ(written.get_prgData(0, 0), QByteArray(512, 'Q'));

        ASSERT_EQ(store.uCount, c.fills.size() - 1);
        for (qsizetype i = 1; i < c.fills.size(); ++i)
            EXPECT_EQ(store.export_Str(i), bank(c.fills[i])) << "bank " << i;
        EXPECT_TRUE(store.keeper().saveSoonJob());
        ASSERT_TRUE(store.PreSave_PHANTOM(path));
        PhantomClass last;
        last.ACTIVE = false;
        ASSERT_TRUE(last.PreLoad_PHANTOM(path));
        EXPECT_EQ(last.uCount, store.uCount);
        EXPECT_EQ(last.export_Str(last.uCount), bank(c.fills.back()));
    }
}

// A file that did not read whole is held: unchanged, it is not written.
TEST_F(PhantomSaveSoon, AHeldFileIsNotWritten)
{
    QByteArray damaged = fileOf("ab");
    damaged.chop(5);
    ASSERT_TRUE(AtomicFile::write(path, damaged));
    std::shared_ptr<PhantomClass> held = PhantomClass::Open_Store();
    EXPECT_FALSE(held->keeper().saveSoonJob());
    EXPECT_EQ(fileBytes(path), damaged);
}
