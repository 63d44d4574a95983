#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "base/BackgroundWrite.h"
#include "base/Dialogs.h"
#include "base/SaveSoon.h"
#include "common/FileBytes.h"

#include <atomic>

namespace
{

// A store of one text whose saves are counted, and whose writer can be
// held on the worker until the test lets it go.
struct CountedStore {
    QString path;
    QByteArray content = "one";
    int prepared = 0;
    QList<QByteArray> written;
    std::shared_ptr<std::atomic<bool>> hold = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> onGuiThread = std::make_shared<std::atomic<bool>>(false);
    bool fail = false;

    SaveSoon::Prepare prepare()
    {
        return [this]() -> std::optional<SaveSoon::Job> {
            ++prepared;
            const QByteArray bytes = content;
            SaveSoon::Job job;
            job.path = path;
            job.produce = [bytes, hold = hold, gui = onGuiThread, fail = fail](const AtomicFile::Sink &sink) {
                while (hold->load())
                    QThread::yieldCurrentThread();
                if (QThread::currentThread() == QCoreApplication::instance()->thread())
                    gui->store(true);
                return !fail && sink(bytes);
            };
            job.done = [this, bytes](bool ok) {
                if (ok)
                    written << bytes;
            };
            return job;
        };
    }
};

} // namespace

TEST(SaveSoon, WritesOnTheWorkerOnceTheChangesPause)
{
    QTemporaryDir dir;
    CountedStore store;
    store.path = dir.filePath("vaz8lib.ini");
    SaveSoon soon(store.prepare(), nullptr, 400, 60000);
    QSignalSpy spy(&soon, &SaveSoon::written);
    // Changes well inside the quiet time of each other: none is written yet.
    for (int i = 0; i < 5; ++i) {
        store.content = QByteArray::number(i);
        soon.changed();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(store.prepared, 0);
    EXPECT_TRUE(soon.due());
    ASSERT_TRUE(QTest::qWaitFor([&] { return spy.count() == 1; }, 5000));
    EXPECT_EQ(store.prepared, 1);
    EXPECT_EQ(store.written, QList<QByteArray>{"4"});
    EXPECT_EQ(fileBytes(store.path), "4");
    EXPECT_FALSE(store.onGuiThread->load());
    EXPECT_FALSE(soon.due());
    // The temporary file went into place: nothing else is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"vaz8lib.ini"});
}

TEST(SaveSoon, StoreChangedWithoutPauseIsStillWrittenByTheCap)
{
    QTemporaryDir dir;
    CountedStore store;
    store.path = dir.filePath("vaz8lib.ini");
    SaveSoon soon(store.prepare(), nullptr, 60000, 200);
    QSignalSpy spy(&soon, &SaveSoon::written);
    int changes = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            store.content = QByteArray::number(++changes);
            soon.changed();
            return spy.count() > 0;
        },
        10000));
    EXPECT_EQ(spy.at(0).at(0).toBool(), true);
    EXPECT_FALSE(fileBytes(store.path).isEmpty());
}

// A store due again while its write is under way: no second writer on the
// file; the write that follows starts after the first ended and writes the
// store as it stands then, so the file ends with the newest bytes.
TEST(SaveSoon, DueWhileWritingWaitsForTheWriteAndThenWritesTheNewest)
{
    QTemporaryDir dir;
    CountedStore store;
    store.path = dir.filePath("za8phantombanks.dat");
    SaveSoon soon(store.prepare(), nullptr, 10, 60000);
    QSignalSpy spy(&soon, &SaveSoon::written);
    store.hold->store(true);
    store.content = "first";
    soon.changed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return soon.writing(); }, 5000));
    store.content = "second";
    soon.changed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return soon.dueAfterWrite(); }, 5000));
    EXPECT_EQ(store.prepared, 1);
    store.hold->store(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return spy.count() == 2; }, 5000));
    EXPECT_EQ(store.written, (QList<QByteArray>{"first", "second"}));
    EXPECT_EQ(fileBytes(store.path), "second");
}

// The quit's own write comes after the background write under way, never
// beside it, and no other is started behind it.
TEST(SaveSoon, FinishWaitsForTheWriteUnderWayAndStartsNoOther)
{
    QTemporaryDir dir;
    CountedStore store;
    store.path = dir.filePath("vaz8_program_banks.dat");
    SaveSoon soon(store.prepare(), nullptr, 10, 60000);
    QSignalSpy spy(&soon, &SaveSoon::written);
    store.hold->store(true);
    store.content = "background";
    soon.changed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return soon.writing(); }, 5000));
    store.content = "at quit";
    soon.changed();
    {
        // The background write goes on once the quit waits for it.
        const BackgroundWrite::BeforeWaiting release([hold = store.hold] { hold->store(false); });
        soon.finish();
    }
    // A finish that did not wait leaves the write under way: it ends now.
    const bool wasWriting = soon.writing();
    store.hold->store(false);
    EXPECT_FALSE(wasWriting);
    EXPECT_FALSE(soon.due());
    EXPECT_EQ(store.written, QList<QByteArray>{"background"});
    ASSERT_TRUE(AtomicFile::write(store.path, store.content));
    EXPECT_EQ(store.prepared, 1);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(fileBytes(store.path), "at quit");
}

// What prepare decides is all that is written: a store that needs no write
// writes nothing, and a failed write keeps the previous file and says so.
TEST(SaveSoon, NothingToWriteOrAFailedWriteKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("vaz8_Stklib.ini");
    ASSERT_TRUE(AtomicFile::write(path, "previous"));
    int asked = 0;
    SaveSoon quietStore(
        [&]() -> std::optional<SaveSoon::Job> {
            ++asked;
            return std::nullopt;
        },
        nullptr, 10, 60000);
    quietStore.changed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked == 1; }, 5000));
    EXPECT_FALSE(quietStore.writing());

    CountedStore store;
    store.path = path;
    store.fail = true;
    store.content = "lost";
    SaveSoon soon(store.prepare(), nullptr, 10, 60000);
    QSignalSpy spy(&soon, &SaveSoon::written);
    soon.changed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return spy.count() == 1; }, 5000));
    EXPECT_FALSE(spy.at(0).at(0).toBool());
    EXPECT_TRUE(store.written.isEmpty());
    EXPECT_EQ(fileBytes(path), "previous");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"vaz8_Stklib.ini"});
}

// A musician on a full disk hears of it when the first write fails, with
// the file, and not again at every change while the writes keep failing;
// the writes go on being tried, and a failure after a success is new.
TEST(SaveSoon, TheFirstFailedWriteIsToldOnceNamingTheFile)
{
    QTemporaryDir dir;
    CountedStore store;
    store.path = dir.filePath("vaz8lib.ini");
    QStringList told;
    Dialogs::hooks().message = [&told](const QString &text) { told << text; };
    SaveSoon soon(
        [prepare = store.prepare()] {
            std::optional<SaveSoon::Job> job = prepare();
            job->named = QStringLiteral("The program library \"vaz8lib.ini\"");
            return job;
        },
        nullptr, 10, 60000);
    QSignalSpy spy(&soon, &SaveSoon::written);
    const QString toldOnce = QStringLiteral(
        "The program library \"vaz8lib.ini\" could not be saved. Your changes are kept only while the editor "
        "runs; it tries again at the next change and when it quits.");
    struct Step {
        const char *what;
        bool fails;
        QStringList told;
    };
    const Step steps[] = {
        {"the first write fails", true, {toldOnce}},
        {"it fails again", true, {toldOnce}},
        {"and again", true, {toldOnce}},
        {"room again", false, {toldOnce}},
        {"full again", true, {toldOnce, toldOnce}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        store.fail = step.fails;
        store.content += '+';
        const qsizetype writes = spy.count();
        soon.changed();
        ASSERT_TRUE(QTest::qWaitFor([&] { return spy.count() == writes + 1; }, 5000));
        EXPECT_EQ(spy.last().at(0).toBool(), !step.fails);
        // The box opens once the write's end has been handled.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(told, step.told);
    }
    EXPECT_EQ(store.prepared, int(std::size(steps)));
    EXPECT_EQ(fileBytes(store.path), QByteArray("one++++"));
}

// What a write held (the store's bytes, a mapped file it wrote from) is let
// go away from the GUI thread once the write ended, whether the end came
// through the event loop or through finish(): freeing a large store's last
// bytes or closing a replaced file can take tens of ms the windows would
// stand still for.
TEST(SaveSoon, WhatAWriteHeldIsLetGoAwayFromTheGuiThread)
{
    struct Seen {
        std::atomic<bool> released = false;
        std::atomic<bool> onGuiThread = false;
    };
    // Records where the write's last hold on it went.
    struct Held {
        std::shared_ptr<Seen> seen;
        ~Held()
        {
            seen->onGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
            seen->released = true;
        }
    };
    for (const bool byFinish : {false, true}) {
        SCOPED_TRACE(byFinish ? "ended by finish()" : "ended through the event loop");
        QTemporaryDir dir;
        const auto seen = std::make_shared<Seen>();
        const auto hold = std::make_shared<std::atomic<bool>>(byFinish);
        SaveSoon soon(
            [&]() -> std::optional<SaveSoon::Job> {
                auto held = std::make_shared<Held>();
                held->seen = seen;
                SaveSoon::Job job;
                job.path = dir.filePath("vaz8phantombanks.dat");
                job.produce = [held, hold](const AtomicFile::Sink &sink) {
                    while (hold->load())
                        QThread::yieldCurrentThread();
                    return sink("banks");
                };
                job.done = [held](bool) {};
                return job;
            },
            nullptr, 10, 60000);
        QSignalSpy spy(&soon, &SaveSoon::written);
        soon.changed();
        if (byFinish) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return soon.writing(); }, 5000));
            hold->store(false);
            soon.finish();
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return spy.count() == 1 && seen->released.load(); }, 5000));
        EXPECT_TRUE(spy.at(0).at(0).toBool());
        EXPECT_FALSE(seen->onGuiThread.load());
        EXPECT_EQ(fileBytes(dir.filePath("vaz8phantombanks.dat")), "banks");
    }
}
