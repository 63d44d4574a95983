#include <benchmark/benchmark.h>

#include "BenchLibraries.h"
#include "BenchPreferences.h"
#include "BenchSessions.h"
#include "FixedIterations.h"
#include "PeakMemory.h"

#include "app/CoreWiring.h"
#include "app/StartUp.h"
#include "base/PrefStore_Module.h"
#include "setup/Preferences.h"

#include "base/Keeper.h"
#include "files/FilesSession.h"
#include "files/Seq_Module.h"
#include "library/Library_StackClass.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// The start with a kept file far larger than any of its kind beside the
// same start with that file empty: both are held (held=1), and the store
// starts as a first run's. Its time, and the peak of its resident memory
// over what the process held before it (peak_MB). A settings file of 32 MiB
// of line feeds (BM_StartUpWithASettingsFileOfLineFeeds); the stack library
// as 128 MiB of line feeds and a filter templates store of 100 MiB of
// templates (BM_StartUpWithALargeStore, arg 0 the library, arg 1 the
// templates; arg 0 or 1 after it empty or large): each is refused by its
// size before any of it is read.
namespace
{

QTemporaryDir &settingsBenchFolder()
{
    static QTemporaryDir dir;
    return dir;
}

// The start, opened as start-up opens its stores and then open (the
// filter templates are opened with their window), with bytes at the path
// pathOf gives; held tells whether the file was held.
void startWithFile(benchmark::State &state, const std::function<QString()> &pathOf, const QByteArray &bytes,
                   const std::function<void()> &open, const std::function<bool()> &held)
{
    benchPreferencesIn(settingsBenchFolder().path());
    const QString path = pathOf();
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) < 0) {
            state.SkipWithError("the file could not be written");
            return;
        }
    }
    qint64 peakKB = 0;
    bool wasHeld = true;
    for (auto _ : state) {
        state.PauseTiming();
        freshBenchSessions();
        auto stores = std::make_unique<StartUp::Stores>();
        CoreWiring::joinFloors(stores->libraries);
        PeakMemory::resetPeak();
        const qint64 before = PeakMemory::statusKB("VmRSS:");
        state.ResumeTiming();
        StartUp::Event_Open(*stores);
        if (open)
            open();
        state.PauseTiming();
        peakKB = qMax(peakKB, PeakMemory::statusKB("VmHWM:") - before);
        wasHeld = wasHeld && held();
        freshBenchSessions();
        CoreWiring::joinFloors(freshBenchLibraries());
        stores.reset();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = double(peakKB) / 1024.0;
    state.counters["held"] = wasHeld ? 1 : 0;
    QFile::remove(path);
}

} // namespace

void BM_StartUpWithASettingsFileOfLineFeeds(benchmark::State &state)
{
    startWithFile(
        state, [] { return PrefStore_Module::app_Pref_Path() + QStringLiteral("vaz8pro.ini"); },
        QByteArray(state.range(0) ? 32 * 1024 * 1024 : 0, '\n'), {},
        [] { return Preferences::current().iniFile.held(); });
}
BENCHMARK(BM_StartUpWithASettingsFileOfLineFeeds)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(fixedIterations(3));

void BM_StartUpWithALargeStore(benchmark::State &state)
{
    const qsizetype mib = 1024 * 1024;
    const QString library = QString::fromLatin1(Library_StackClass::AutosaveFile);
    if (state.range(0) == 0) {
        startWithFile(
            state, [&library] { return PrefStore_Module::PREFER_FOLDER() + library; },
            QByteArray(state.range(1) ? 128 * mib : 0, '\n'), {},
            [&library] {
                const std::vector<const Keeper *> keepers = Keeper::all();
                return std::any_of(keepers.begin(), keepers.end(), [&library](const Keeper *k) {
                    return k->path().endsWith(library) && k->held();
                });
            });
        return;
    }
    QByteArray templates;
    if (state.range(1))
        templates = "VA_Z8FltTmpl>" + QByteArray(100 * mib, '\x11') + "<VA_Z8FltTmpl";
    startWithFile(state, &ZUR_FileL_Module::Flt_StorePath, templates, &ZUR_FileL_Module::Open_Flt_Store,
                  [] { return FilesSession::current().FLT_StoreHeld.held(); });
}
BENCHMARK(BM_StartUpWithALargeStore)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(fixedIterations(3));
