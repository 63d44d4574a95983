#include <benchmark/benchmark.h>

#include "BenchLibraries.h"
#include "BenchPreferences.h"
#include "BenchSessions.h"
#include "FixedIterations.h"
#include "PeakMemory.h"

#include "app/CoreWiring.h"
#include "app/StartUp.h"
#include "base/PrefStore_Module.h"
#include "midi/LoopbackPortLayer.h"
#include "midi/MIDI_Port_Module.h"
#include "setup/Preferences.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

// The start with a settings file of 32 MiB of line feeds (arg 1) beside the
// same start with that file empty (arg 0): both are held, and the settings
// start with their defaults. Its time, and the peak of its resident memory
// over what the process held before it (peak_MB).
namespace
{

QTemporaryDir &settingsBenchFolder()
{
    static QTemporaryDir dir;
    return dir;
}

} // namespace

void BM_StartUpWithASettingsFileOfLineFeeds(benchmark::State &state)
{
    benchPreferencesIn(settingsBenchFolder().path());
    const QString path = PrefStore_Module::app_Pref_Path() + QStringLiteral("vaz8pro.ini");
    QDir().mkpath(PrefStore_Module::app_Pref_Path());
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(QByteArray(state.range(0) ? 32 * 1024 * 1024 : 0, '\n')) < 0) {
            state.SkipWithError("the settings file could not be written");
            return;
        }
    }
    MIDI_Port_Module::setLayerFactory([] { return std::make_unique<LoopbackPortLayer>(); });
    qint64 peakKB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshBenchSessions();
        auto stores = std::make_unique<StartUp::Stores>();
        CoreWiring::joinFloors(stores->libraries);
        PeakMemory::resetPeak();
        const qint64 before = PeakMemory::statusKB("VmRSS:");
        state.ResumeTiming();
        StartUp::Event_Open(*stores);
        state.PauseTiming();
        peakKB = qMax(peakKB, PeakMemory::statusKB("VmHWM:") - before);
        if (!Preferences::current().iniFile.held())
            state.SkipWithError("the settings file was not held");
        freshBenchSessions();
        CoreWiring::joinFloors(freshBenchLibraries());
        stores.reset();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = double(peakKB) / 1024.0;
}
BENCHMARK(BM_StartUpWithASettingsFileOfLineFeeds)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(fixedIterations(3));
