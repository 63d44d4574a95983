#include <benchmark/benchmark.h>

#include "BenchPreferences.h"
#include "FixedIterations.h"
#include "FullStores.h"
#include "PeakMemory.h"

#include "BenchSessions.h"
#include "app/CoreWiring.h"
#include "app/StartUp.h"
#include "base/AtomicFile.h"
#include "base/PrefStore_Module.h"
#include "library/Default_Load_Save_Module.h"
#include "library/Libraries.h"
#include "library/Library_Class.h"
#include "library/Library_StackClass.h"
#include "phantom/PhantomClass.h"
#include "phantom/PhantomFormat.h"

#include <QApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <memory>

// The quit with full stores (1001 phantom banks, 65.6 MB; every category of
// the program library full; the stored banks; the settings), its time and
// its peak memory, beside every store written whole as a quit used to write
// them; and the save of a full phantom store with one program changed beside
// a plain write of the same bytes.
namespace
{

void application()
{
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication made(argc, argv);
}

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The editor's stores as start-up reads them from the bench's folder, each
// in the run's list of keepers that the quit saves through.
void openStores(StartUp::Stores &stores)
{
    freshBenchSessions();
    CoreWiring::joinFloors(stores.libraries);
    stores.phantoms.reset();
    {
        Libraries &libraries = stores.libraries;
        libraries.PLIB = std::make_shared<Library_Class>();
        libraries.SLIB = std::make_shared<Library_StackClass>();
        libraries.SnapPrg.clear();
        libraries.SnapPrgCount = 0;
    }
    StartUp::Event_Open(stores);
}

void writeFullStores()
{
    static bool written = false;
    if (written)
        return;
    written = true;
    application();
    benchPreferencesIn(folder().path());
    // Kept past the writing, as the keepers it lists are.
    static StartUp::Stores stores;
    openStores(stores);
    fillFullStores(stores.libraries, stores.phantoms.get());
    stores.keepers.saveAll();
}

// Every store written whole, the phantom store through one copy of all its
// bytes: what each quit did before a store was written only when it changed.
bool writeEveryStoreWhole(const Libraries &libraries, const PhantomClass &store)
{
    bool ok = AtomicFile::write(PrefStore_Module::PREFER_FOLDER() + "vaz8_program_banks.dat",
                                Default_Load_Save_Module::collectPrograms());
    ok &= AtomicFile::write(PrefStore_Module::PREFER_FOLDER() + "vaz8_split_banks.dat",
                            Default_Load_Save_Module::collectSplits());
    ok &= AtomicFile::write(PrefStore_Module::PREFER_FOLDER() + "vaz8_double_banks.dat",
                            Default_Load_Save_Module::collectDoubles());
    ok &=
        AtomicFile::write(PrefStore_Module::PREFER_FOLDER() + "vaz8lib.ini", libraries.PLIB->file_Collect());
    ok &= AtomicFile::write(PrefStore_Module::PREFER_FOLDER() + "vaz8_Stklib.ini",
                            libraries.SLIB->file_Collect());
    QList<QByteArray> banks, names;
    QList<QByteArrayView> views;
    for (qint64 i = 0; i <= store.uCount; ++i) {
        banks << store.export_Str(i);
        names << store.BANK_NAME[size_t(i)].toUtf8();
    }
    for (const QByteArray &b : banks)
        views << QByteArrayView(b);
    ok &= AtomicFile::write(PhantomClass::Path_PhantomData(), PhantomFormat::serialiseViews(views, names));
    return ok;
}

// Arg 1: the quit's save through the run's list as it is; 0: every store written whole.
void BM_QuitWithFullStoresUnchanged(benchmark::State &state)
{
    writeFullStores();
    benchPreferencesIn(folder().path());
    qint64 peakKB = 0;
    StartUp::Stores stores;
    for (auto _ : state) {
        state.PauseTiming();
        openStores(stores);
        if (stores.phantoms->uCount + 1 != PhantomClass::MaxBanks)
            state.SkipWithError("the stores were not read");
        PeakMemory::resetPeak();
        const qint64 before = PeakMemory::statusKB("VmRSS:");
        state.ResumeTiming();
        if (state.range(0)) {
            benchmark::DoNotOptimize(stores.keepers.saveAll());
        } else {
            benchmark::DoNotOptimize(writeEveryStoreWhole(stores.libraries, *stores.phantoms));
        }
        state.PauseTiming();
        peakKB = qMax(peakKB, PeakMemory::statusKB("VmHWM:") - before);
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = double(peakKB) / 1024.0;
    freshBenchSessions();
    CoreWiring::joinFloors(stores.libraries);
}
BENCHMARK(BM_QuitWithFullStoresUnchanged)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(fixedIterations(5));

// A full phantom store read from its file with one program changed, saved
// (arg 1) beside a plain write of the same bytes from memory (arg 0); and
// the former save (arg 2): every bank copied into one buffer, then written.
void BM_PhantomChangedStoreSave(benchmark::State &state)
{
    writeFullStores();
    const QString path = folder().filePath(QStringLiteral("Tarnvale/za8phantombanks.dat"));
    QByteArray bytes;
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        bytes = f.readAll();
    }
    const QString plain = folder().filePath(QStringLiteral("plain.dat"));
    qint64 peakKB = 0;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<PhantomClass>();
        store->ACTIVE = false;
        store->PreLoad_PHANTOM(path);
        ++n;
        store->set_prgData(n % PhantomClass::MaxBanks, 0, QByteArray(512, char(n & 0x7F)));
        PeakMemory::resetPeak();
        const qint64 before = PeakMemory::statusKB("VmRSS:");
        state.ResumeTiming();
        if (state.range(0) == 1) {
            benchmark::DoNotOptimize(store->PreSave_PHANTOM(path));
        } else if (state.range(0) == 2) {
            QList<QByteArray> banks, names;
            QList<QByteArrayView> views;
            for (qint64 i = 0; i <= store->uCount; ++i) {
                banks << store->export_Str(i);
                names << store->BANK_NAME[size_t(i)].toUtf8();
            }
            for (const QByteArray &b : banks)
                views << QByteArrayView(b);
            benchmark::DoNotOptimize(AtomicFile::write(plain, PhantomFormat::serialiseViews(views, names)));
        } else {
            QSaveFile f(plain);
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
            benchmark::DoNotOptimize(f.commit());
        }
        state.PauseTiming();
        peakKB = qMax(peakKB, PeakMemory::statusKB("VmHWM:") - before);
        store.reset();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = double(peakKB) / 1024.0;
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_PhantomChangedStoreSave)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(fixedIterations(5));

} // namespace
