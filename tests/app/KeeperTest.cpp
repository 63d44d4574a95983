#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include "base/AtomicFile.h"
#include "base/Dialogs.h"
#include "base/Keeper.h"
#include "common/FileBytes.h"
#include "common/OddPaths.h"

namespace
{
QByteArray bytesOf(const QString &path)
{
    return fileBytes(path, "<unreadable>");
}

// One store of bytes behind one keeper, read as start-up reads it: the
// parser takes content starting with "ok" whole.
struct KeptStore {
    // No file of this kind is larger.
    static constexpr qint64 Largest = 4096;
    QByteArray content = "defaults";
    Keeper keeper;
    QStringList asked;
    QStringList told;
    void start(const QString &path, bool agree)
    {
        Dialogs::hooks().confirmDefaultNo = [this, agree](const QString &text) {
            asked << text;
            return agree;
        };
        Dialogs::hooks().message = [this](const QString &text) { told << text; };
        keeper.attach(path, QStringLiteral("The store \"") + QDir(path).dirName() + QLatin1Char('"'),
                      QStringLiteral("the store is changed"), Largest,
                      Keeper::ofBytes([this] { return content; }));
        if (const std::optional<QByteArray> read = keeper.read()) {
            if (read->startsWith("ok")) {
                content = *read;
                keeper.readWhole();
            } else {
                content = "what could be read";
                keeper.refused(keeper.named() + QStringLiteral(" could not be read whole."));
            }
        }
        QCoreApplication::processEvents();
    }
};
} // namespace

// What the file holds after one quit, by what it held at the start, whether
// the store changed, and the answer to the question. A path that is not a
// file is told, not asked about, and nothing is ever written in its place.
TEST(KeeperTest, WritesOnlyWhatChangedAndKeepsWhatDidNotReadWhole)
{
    struct Case {
        const char *what;
        std::optional<QByteArray> file; // none: no file
        bool change;
        bool agree;
        bool askedOnce;
        QByteArray after; // "<dir>" or "<pipe>" where one stands in the file's place
    };
    const QByteArray garbage("garbage");
    const QByteArray tooLarge = "ok" + QByteArray(KeptStore::Largest - 1, '\n');
    const Case cases[] = {
        {"no file, the first run", std::nullopt, false, false, false, "defaults"},
        {"read whole, unchanged", QByteArray("ok 1"), false, false, false, "ok 1"},
        {"read whole, changed", QByteArray("ok 1"), true, false, false, "changed"},
        {"not whole, unchanged", garbage, false, false, true, garbage},
        {"not whole, changed", garbage, true, false, true, "changed"},
        {"not whole, the user agrees", garbage, false, true, true, "what could be read"},
        {"empty, unchanged", QByteArray(""), false, false, true, ""},
        {"empty, changed", QByteArray(""), true, false, true, "changed"},
        {"a folder in its place, unchanged", QByteArray("<dir>"), false, false, false, "<dir>"},
        {"a folder in its place, changed", QByteArray("<dir>"), true, false, false, "<dir>"},
        {"a named pipe in its place, changed", QByteArray("<pipe>"), true, false, false, "<pipe>"},
        // Refused by its size, though what it starts with would read whole.
        {"larger than its kind, unchanged", tooLarge, false, false, true, tooLarge},
        {"larger than its kind, changed", tooLarge, true, false, true, "changed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DialogSession dialogs;
        const DialogSession::Installed installed(dialogs);
        QTemporaryDir root;
        const QString path = root.filePath("store.ini");
        const bool notAFile = c.file == "<dir>" || c.file == "<pipe>";
        if (c.file == "<dir>")
            ASSERT_TRUE(QDir().mkpath(path));
        else if (c.file == "<pipe>")
            ASSERT_TRUE(makeNamedPipe(path));
        else if (c.file)
            ASSERT_TRUE(AtomicFile::write(path, *c.file));
        KeptStore store;
        store.start(path, c.agree);
        EXPECT_EQ(store.asked.size(), c.askedOnce ? 1 : 0);
        if (c.askedOnce)
            EXPECT_TRUE(store.asked.value(0).startsWith("The store \"store.ini\" could not be read"))
                << store.asked.value(0).toStdString();
        ASSERT_EQ(store.told.size(), notAFile ? 1 : 0);
        if (notAFile)
            EXPECT_TRUE(store.told[0].startsWith("The store \"store.ini\" could not be read: it is a ") &&
                        store.told[0].endsWith(", not a file. It is left as it is."))
                << store.told[0].toStdString();
        if (c.change)
            store.content = "changed";
        EXPECT_TRUE(store.keeper.save());
        if (notAFile)
            EXPECT_EQ(whatStandsAt(path), c.after == "<dir>" ? "a folder" : "a named pipe");
        else
            EXPECT_EQ(bytesOf(path), c.after);
        QCoreApplication::processEvents();
        EXPECT_EQ(store.asked.size(), c.askedOnce ? 1 : 0);
    }
}

// A store read whole or written is not written again while it gives the
// same bytes, whatever another program put in the file's place; a file that
// is gone is written anew.
TEST(KeeperTest, AnUnchangedStoreLeavesAnotherRunsFileAndWritesAFileThatIsGone)
{
    DialogSession dialogs;
    const DialogSession::Installed installed(dialogs);
    QTemporaryDir root;
    const QString path = root.filePath("store.ini");
    ASSERT_TRUE(AtomicFile::write(path, "ok mine"));
    KeptStore store;
    store.start(path, false);
    ASSERT_TRUE(AtomicFile::write(path, "ok theirs"));
    EXPECT_TRUE(store.keeper.save());
    EXPECT_EQ(bytesOf(path), "ok theirs");
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(store.keeper.save());
    EXPECT_EQ(bytesOf(path), "ok mine");
}

// The run's list passes on each change with its keeper, saves every keeper
// whatever the one before did, and forgets a keeper that goes.
TEST(KeeperTest, TheRunsListHearsChangesAndSavesEveryKeeper)
{
    DialogSession dialogs;
    const DialogSession::Installed installed(dialogs);
    QTemporaryDir root;
    Keepers list;
    KeptStore blocked, plain;
    // Read whole, then a folder put in its place: its write fails.
    ASSERT_TRUE(AtomicFile::write(root.filePath("blocked.ini"), "ok 1"));
    blocked.start(root.filePath("blocked.ini"), false);
    ASSERT_TRUE(QFile::remove(root.filePath("blocked.ini")) && QDir().mkpath(root.filePath("blocked.ini")));
    plain.start(root.filePath("plain.ini"), false);
    list.add(blocked.keeper);
    list.add(plain.keeper);
    std::vector<Keeper *> heard;
    list.onChanged([&heard](Keeper &k) { heard.push_back(&k); });
    plain.keeper.changed();
    EXPECT_EQ(heard, std::vector<Keeper *>{&plain.keeper});
    // The blocked file's store changes: its write fails, the next is still made.
    blocked.content = "changed";
    QStringList failed;
    EXPECT_FALSE(list.saveAll(&failed));
    EXPECT_EQ(failed, QStringList{"blocked.ini"});
    EXPECT_EQ(bytesOf(root.filePath("plain.ini")), "defaults");
    {
        KeptStore gone;
        gone.start(root.filePath("gone.ini"), false);
        list.add(gone.keeper);
        EXPECT_EQ(list.all().size(), 3u);
    }
    EXPECT_EQ(list.all().size(), 2u);
}
