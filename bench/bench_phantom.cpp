#include <benchmark/benchmark.h>

#include "BenchPreferences.h"
#include "FirstRepaint.h"
#include "FullStores.h"

#include "base/PrefStore_Module.h"
#include "model/ui/ProgramRows.h"
#include "phantom/PhantomClass.h"
#include "phantom/ui/PhantomLists.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <QTemporaryDir>

#include <memory>
#include <random>

// The phantom banks' speed beside its references in the same run: a full
// store (1001 banks, 65.6 MB) saved and loaded beside plain writing and
// reading of the same bytes, and the bank list of 1001 names repainted
// beside the 4 ms a scroll step may take.
namespace
{

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A store of 1001 banks of random bytes, and its file on disk.
PhantomClass &fullStore()
{
    static std::unique_ptr<PhantomClass> store = [] {
        benchPreferencesIn(folder().path());
        return fullPhantomsSavedTo(folder().filePath(QStringLiteral("full.dat")));
    }();
    return *store;
}

QString fullFile()
{
    fullStore();
    return folder().filePath(QStringLiteral("full.dat"));
}

QByteArray fileBytes()
{
    QFile f(fullFile());
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Arg 1: the store writes itself; 0: the same bytes written plainly.
void BM_PhantomFullStoreSave(benchmark::State &state)
{
    PhantomClass &store = fullStore();
    const QByteArray bytes = fileBytes();
    const QString path = folder().filePath(QStringLiteral("saved.dat"));
    int n = 0;
    for (auto _ : state) {
        if (state.range(0)) {
            // A store with nothing changed is not written again: one program
            // changes before each save.
            state.PauseTiming();
            ++n;
            store.set_prgData(n % PhantomClass::MaxBanks, 0, QByteArray(512, char(n & 0x7F)));
            state.ResumeTiming();
            benchmark::DoNotOptimize(store.PreSave_PHANTOM(path));
        } else {
            QSaveFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
            benchmark::DoNotOptimize(f.commit());
        }
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_PhantomFullStoreSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Arg 1: the store reads the file and takes every bank out of it (each
// bank in the store's own buffer); 0: the same file read plainly.
void BM_PhantomFullStoreLoad(benchmark::State &state)
{
    const QString path = fullFile();
    for (auto _ : state) {
        if (state.range(0)) {
            PhantomClass store;
            benchmark::DoNotOptimize(store.PreLoad_PHANTOM(path));
            for (qint64 i = 0; i <= store.uCount; ++i)
                benchmark::DoNotOptimize(store.export_Mem(i).size());
        } else {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            benchmark::DoNotOptimize(f.readAll().size());
        }
    }
}
BENCHMARK(BM_PhantomFullStoreLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

QApplication &application()
{
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    if (auto *running = qobject_cast<QApplication *>(QCoreApplication::instance()))
        return *running;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication made(argc, argv);
    return made;
}

// One repaint of the bank list holding 1001 names at 2x, scrolled to the
// middle: the panel's four rows (arg 4) and a list as tall as a screen (40).
void BM_PhantomBankList1001NamesRepaintAt2x(benchmark::State &state)
{
    application();
    PhantomClass &store = fullStore();
    PhantomBankListClass list(&store, false);
    const int rows = int(state.range(0));
    list.resize(480, rows * PhantomBankListClass::RowHeight + 2);
    list.refill();
    list.scrollToItem(list.topLevelItem(500));
    QImage shot(list.size() * 2, QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(2);
    for (auto _ : state) {
        list.viewport()->update();
        list.render(&shot);
        benchmark::DoNotOptimize(shot.constBits());
    }
    if (list.topLevelItemCount() != PhantomClass::MaxBanks)
        state.SkipWithError("the list does not hold every bank");
}
BENCHMARK(BM_PhantomBankList1001NamesRepaintAt2x)->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond);

// The first repaint of a new bank list of 1001 names at 2x, scrolled to the
// middle, with no stretched row picture kept: the rows laid out and the
// display picture stretched anew. Making and filling the list is not timed.
void BM_PhantomBankList1001NamesFirstRepaintAt2x(benchmark::State &state)
{
    application();
    PhantomClass &store = fullStore();
    const int rows = int(state.range(0));
    timeFirstRepaintAt2x<PhantomBankListClass>(state, [rows, &store] {
        auto list = std::make_unique<PhantomBankListClass>(&store, false);
        list->resize(480, rows * PhantomBankListClass::RowHeight + 2);
        list->refill();
        list->scrollToItem(list->topLevelItem(500));
        return list;
    });
}
BENCHMARK(BM_PhantomBankList1001NamesFirstRepaintAt2x)->Arg(40)->Unit(benchmark::kMillisecond);

} // namespace
