#include <benchmark/benchmark.h>

#include "BenchPreferences.h"
#include "FixedIterations.h"
#include "FullStores.h"

#include "base/SaveSoon.h"
#include "phantom/PhantomClass.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <random>

// How long the windows stand still while the full phantom store (1001
// banks, 65.6 MB) is written a few seconds after a change, as the running
// editor writes it: the GUI thread decides and takes the snapshot, a worker
// writes, the GUI thread takes up the end. Beside it the reference: the
// same bytes written plainly on the GUI thread. The figure is the longest
// gap between two turns of the event loop while the write runs.
namespace
{

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

PhantomClass &fullStore()
{
    static std::unique_ptr<PhantomClass> store = [] {
        benchPreferencesIn(folder().path());
        // Read back from its file, as a run finds it: the banks not used
        // are written from the mapped file.
        const QString path = folder().filePath(QStringLiteral("za8phantombanks.dat"));
        fullPhantomsSavedTo(path);
        auto made = std::make_unique<PhantomClass>();
        made->ACTIVE = false;
        made->PreLoad_PHANTOM(path);
        return made;
    }();
    return *store;
}

// Runs the event loop until done() and gives the longest time between two
// of its turns, in ms. A timer with no interval fires at every turn.
template <typename Start, typename Done> double longestStall(Start start, Done done)
{
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QEventLoop loop;
    QTimer turn;
    QObject::connect(&turn, &QTimer::timeout, &loop, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = qMax(longest, now - last);
        last = now;
        if (done())
            loop.quit();
    });
    turn.start(0);
    QTimer::singleShot(0, &loop, [&] { start(); });
    clock.start();
    loop.exec();
    return double(longest) / 1e6;
}

// Arg 1: the running editor's write; 0: the same bytes written plainly on
// the GUI thread; 2: nothing written, the event loop alone for 250 ms.
void BM_PhantomSaveSoonLongestStall(benchmark::State &state)
{
    PhantomClass &store = fullStore();
    const QString path = folder().filePath(QStringLiteral("za8phantombanks.dat"));
    QByteArray bytes;
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        bytes = f.readAll();
    }
    const QString plain = folder().filePath(QStringLiteral("plain.dat"));
    double worst = 0;
    double sum = 0;
    double prepareMs = 0;
    double doneMs = 0;
    int n = 0;
    for (auto _ : state) {
        ++n;
        // One program changed: the store is due.
        // A program no run of the bench gave before: the store differs
        // from its file in every case.
        static int changes = 0;
        ++changes;
        store.set_prgData(changes % PhantomClass::MaxBanks, 0,
                          QByteArray(512, char(changes & 0x7F)) + QByteArray::number(changes));
        double stall = 0;
        if (state.range(0) == 1) {
            SaveSoon soon(
                [&store, &prepareMs, &doneMs] {
                    QElapsedTimer t;
                    t.start();
                    std::optional<SaveSoon::Job> job = store.keeper().saveSoonJob();
                    prepareMs = qMax(prepareMs, t.nsecsElapsed() / 1e6);
                    if (job)
                        job->done = [done = job->done, &doneMs](bool ok) {
                            QElapsedTimer d;
                            d.start();
                            done(ok);
                            doneMs = qMax(doneMs, d.nsecsElapsed() / 1e6);
                        };
                    return job;
                },
                nullptr, 0, 0);
            // Done once the store was taken and its write ended (or it
            // needed none).
            stall =
                longestStall([&soon] { soon.changed(); }, [&soon] { return !soon.due() && !soon.writing(); });
        } else if (state.range(0) == 2) {
            // Nothing written: the stalls of the machine itself over the
            // time the editor's write takes.
            QElapsedTimer idle;
            stall = longestStall([&idle] { idle.start(); }, [&idle] { return idle.elapsed() >= 250; });
        } else {
            bool wrote = false;
            stall = longestStall(
                [&] {
                    QSaveFile f(plain);
                    f.open(QIODevice::WriteOnly);
                    f.write(bytes);
                    wrote = f.commit();
                },
                [&wrote] { return wrote; });
        }
        worst = qMax(worst, stall);
        sum += stall;
    }
    state.counters["longest_stall_ms"] = worst;
    state.counters["mean_stall_ms"] = sum / qMax(1, n);
    state.counters["bytes"] = double(bytes.size());
    if (state.range(0) == 1) {
        state.counters["take_ms"] = prepareMs;
        state.counters["end_ms"] = doneMs;
    }
}
BENCHMARK(BM_PhantomSaveSoonLongestStall)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(fixedIterations(5));

} // namespace
