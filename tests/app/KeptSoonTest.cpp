#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <functional>
#include <optional>

#include "base/AtomicFile.h"
#include "base/BackgroundWrite.h"
#include "base/Dialogs.h"
#include "base/Keeper.h"
#include "base/KeptSoon.h"
#include "common/FileBytes.h"

namespace
{
QByteArray contentOf(const QString &path)
{
    return fileBytes(path, "<unreadable>");
}

// A store of bytes behind its keeper, read as start-up reads it: content
// starting with "ok" reads whole.
// A watched one (Keeper::ofWatchedBytes) counts how often it was collected.
struct SoonStore {
    QByteArray content = "defaults";
    Keeper keeper;
    bool watched = false;
    int collected = 0;
    // setUp runs in the event that read the file, as a window that goes on
    // setting up its store after the read.
    void start(const QString &path, const std::function<void()> &setUp = {})
    {
        Dialogs::hooks().confirmDefaultNo = [](const QString &) { return false; };
        auto collect = [this] {
            ++collected;
            return content;
        };
        keeper.attach(path, QStringLiteral("The store"), QStringLiteral("the store is changed"), 4096,
                      watched ? Keeper::ofWatchedBytes(collect) : Keeper::ofBytes(collect));
        if (const std::optional<QByteArray> read = keeper.read()) {
            if (read->startsWith("ok")) {
                content = *read;
                keeper.readWhole();
            } else {
                content = "what could be read";
                keeper.refused(QStringLiteral("The store could not be read whole."));
            }
        }
        if (setUp)
            setUp();
        QCoreApplication::processEvents();
    }
};
} // namespace

// A store that tells it changed is written soon, without a save, when its
// keeper would write it at quit, and only then; once written, the keeper
// knows the file holds it, as after a save.
TEST(KeptSoonTest, AToldChangeIsWrittenSoonWhereTheQuitWouldWriteIt)
{
    struct Case {
        const char *what;
        QByteArray file;
        bool change;
        QByteArray after;
    };
    const Case cases[] = {
        {"read whole, changed", "ok 1", true, "changed"},
        {"read whole, told but unchanged", "ok 1", false, "ok 1"},
        {"not whole, unchanged", "garbage", false, "garbage"},
        {"not whole, changed", "garbage", true, "changed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DialogSession dialogs;
        const DialogSession::Installed installed(dialogs);
        QTemporaryDir root;
        const QString path = root.filePath("store.ini");
        ASSERT_TRUE(AtomicFile::write(path, c.file));
        SoonStore store;
        store.start(path);
        Keepers list;
        list.add(store.keeper);
        KeptSoon soon(list, 10, 60000);
        if (c.change)
            store.content = "changed";
        store.keeper.changed();
        EXPECT_TRUE(soon.due());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !soon.due() && !soon.writing(); }, 10000));
        EXPECT_EQ(contentOf(path), c.after);
        EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"store.ini"});
        // Written or not, the quit has nothing newer to put over another
        // program's file.
        ASSERT_TRUE(AtomicFile::write(path, "ok theirs"));
        if (c.file.startsWith("ok") || c.change) {
            EXPECT_FALSE(store.keeper.mustWrite());
            EXPECT_TRUE(store.keeper.save());
            EXPECT_EQ(contentOf(path), "ok theirs");
        }
    }
}

// A watched store has no owner that tells its changes: the run's looks do.
// It is written soon once it gives other bytes than at the last look, and
// never for what it held once its file was read, found missing or kept
// unread, nor for what was set up in that same event: a first run, a file
// kept unread or a window that only opened writes nothing.
TEST(KeptSoonTest, AWatchedStoreIsWrittenSoonOnceItChangesWithNoOneTellingIt)
{
    struct Case {
        const char *what;
        std::optional<QByteArray> file;
        bool setUp;
        bool change;
        std::optional<QByteArray> after;
    };
    const Case cases[] = {
        {"read whole, changed", "ok 1", false, true, "changed"},
        {"read whole, unchanged", "ok 1", false, false, "ok 1"},
        {"read whole, set up as it was read", "ok 1", true, false, "ok 1"},
        {"no file, changed", std::nullopt, false, true, "changed"},
        {"no file, unchanged", std::nullopt, false, false, std::nullopt},
        {"no file, set up as it was found missing", std::nullopt, true, false, std::nullopt},
        {"not whole, unchanged", "garbage", false, false, "garbage"},
        {"not whole, changed", "garbage", false, true, "changed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DialogSession dialogs;
        const DialogSession::Installed installed(dialogs);
        QTemporaryDir root;
        const QString path = root.filePath("store.ini");
        if (c.file)
            ASSERT_TRUE(AtomicFile::write(path, *c.file));
        SoonStore store;
        store.watched = true;
        store.start(path, [&store, &c] {
            if (c.setUp)
                store.content = "set up";
        });
        Keepers list;
        list.add(store.keeper);
        KeptSoon soon(list, 10, 60000, 10);
        soon.startLooking();
        if (c.change) {
            // The user's change: a held file is written for no other.
            const Keepers::InHand hand(&list, Keepers::Hand::User);
            store.content = "changed";
        }
        // Two looks at least since the change, and nothing due or under way.
        const int looked = store.collected;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return store.collected >= looked + 2 && !soon.due() && !soon.writing(); }, 10000));
        if (c.after)
            EXPECT_EQ(contentOf(path), *c.after);
        else
            EXPECT_FALSE(QFile::exists(path));
    }
}

// The store goes on changing while the worker writes: the keeper then
// knows the file holds what was written, not what the store holds, and
// the quit writes the rest. A write that ends after its keeper went, was
// given another file or failed tells the keeper nothing.
TEST(KeptSoonTest, WhatTheWriteEndsWithIsWhatWasTaken)
{
    DialogSession dialogs;
    const DialogSession::Installed installed(dialogs);
    QTemporaryDir root;
    const QString path = root.filePath("store.ini");
    ASSERT_TRUE(AtomicFile::write(path, "ok 1"));
    struct Case {
        const char *what;
        std::function<void(std::optional<SoonStore> &store)> meanwhile;
        bool ok;
        bool mustWriteAfter;
    };
    const Case cases[] = {
        {"the store changed again", [](auto &s) { s->content = "newer"; }, true, true},
        {"nothing more changed", [](auto &) {}, true, false},
        {"the write failed", [](auto &) {}, false, true},
        {"the keeper took another file", [&](auto &s) { s->start(root.filePath("other.ini")); }, true, true},
        {"the keeper went", [](auto &s) { s.reset(); }, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<SoonStore> store(std::in_place);
        store->start(path);
        store->content = "changed";
        std::optional<SaveSoon::Job> job = store->keeper.saveSoonJob();
        ASSERT_TRUE(job);
        c.meanwhile(store);
        ASSERT_TRUE(AtomicFile::writeWith(job->path, job->produce));
        EXPECT_EQ(contentOf(path), "changed");
        job->done(c.ok);
        if (store)
            EXPECT_EQ(store->keeper.mustWrite(), c.mustWriteAfter);
        ASSERT_TRUE(AtomicFile::write(path, "ok 1"));
    }
}

// A keeper that goes while its write is due is not asked.
TEST(KeptSoonTest, AKeeperThatWentIsNotWritten)
{
    DialogSession dialogs;
    const DialogSession::Installed installed(dialogs);
    QTemporaryDir root;
    const QString path = root.filePath("store.ini");
    Keepers list;
    KeptSoon soon(list, 10, 60000);
    {
        SoonStore store;
        store.start(path);
        list.add(store.keeper);
        store.content = "changed";
        store.keeper.changed();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !soon.due(); }, 10000));
    EXPECT_FALSE(soon.writing());
    EXPECT_FALSE(QFile::exists(path));
}

// A keeper's own save (the quit's, or a window's) while the worker writes
// its file waits for that write, so an older snapshot never lands over the
// save's newer bytes.
TEST(KeptSoonTest, ASaveDuringTheWorkersWriteEndsWithTheNewest)
{
    DialogSession dialogs;
    const DialogSession::Installed installed(dialogs);
    QTemporaryDir root;
    const QString path = root.filePath("store.ini");
    QByteArray content = "first";
    auto hold = std::make_shared<std::atomic<bool>>(true);
    Keeper::Store store = Keeper::ofBytes([&content] { return content; });
    store.snapshot = [&content, hold] {
        const QByteArray bytes = content;
        return Keeper::Snapshot{[bytes, hold](const AtomicFile::Sink &sink) {
                                    while (hold->load())
                                        QThread::yieldCurrentThread();
                                    return sink(bytes);
                                },
                                {}};
    };
    Keeper keeper;
    keeper.attach(path, QStringLiteral("The store"), QStringLiteral("the store is changed"), 4096, store);
    Keepers list;
    list.add(keeper);
    KeptSoon soon(list, 0, 60000);
    keeper.changed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return soon.writing(); }, 10000));
    content = "newest";
    {
        // The worker's write goes on once the save waits for it.
        const BackgroundWrite::BeforeWaiting release([hold] { hold->store(false); });
        EXPECT_TRUE(keeper.save());
    }
    // A save that did not wait has written its bytes already: the write it
    // passed by ends now, over them.
    hold->store(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !soon.writing(); }, 10000));
    EXPECT_FALSE(soon.due());
    EXPECT_EQ(contentOf(path), "newest");
}

// A write soon that fails (a folder in the file's place, as a full disk
// fails every write) is told once, with the name the keeper gives the
// file, and tried again at every later change.
TEST(KeptSoonTest, AFailedWriteSoonIsToldOnceByTheKeepersName)
{
    DialogSession dialogs;
    const DialogSession::Installed installed(dialogs);
    QTemporaryDir root;
    const QString path = root.filePath("store.ini");
    Keepers list;
    KeptSoon soon(list, 0, 60000);
    SoonStore store;
    store.start(path);
    list.add(store.keeper);
    ASSERT_TRUE(QDir().mkpath(path));
    QStringList told;
    Dialogs::hooks().message = [&told](const QString &text) { told << text; };
    for (const char *content : {"changed", "changed again", "and again"}) {
        SCOPED_TRACE(content);
        store.content = content;
        const int collected = store.collected;
        store.keeper.changed();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !soon.due() && !soon.writing(); }, 10000));
        QCoreApplication::sendPostedEvents();
        EXPECT_GT(store.collected, collected);
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].startsWith("The store could not be saved (")) << told[0].toStdString();
    }
    EXPECT_TRUE(QFileInfo(path).isDir());
}
