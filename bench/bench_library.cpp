/*
 * Times the program library and the stored banks going to and from disk through the editor's own
 * code, and the same byte counts moved by bare QFile calls. The work shares one temporary folder,
 * which the library and bank cases also make the preferences folder. A library filled from a fixed
 * seed supplies the library bytes, both as the file to be loaded and as the payload of the plain
 * cases. Each case prepares its data before its timed loop where it can, then reports throughput
 * from a byte count that its plain counterparts use too, so the rates can be compared directly.
 */
#include <benchmark/benchmark.h>

#include "BenchLibraries.h"
#include "BenchPreferences.h"
#include "BenchSessions.h"
#include "app/CoreWiring.h"
#include "base/AtomicFile.h"
#include "base/PrefStore_Module.h"
#include "library/Default_Load_Save_Module.h"
#include "library/Library_Class.h"
#include "model/ModelState.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <random>

#include <unistd.h>

// The program library and the stored banks, each beside a plain whole-file
// write or read of the same number of bytes: the formats should cost little
// more than the disk.
namespace
{
constexpr int EntriesPerCategory = 128;

// Made on the first call and kept until the process ends, when QTemporaryDir removes it with its
// files. Cases therefore meet each other's files here, and each one that reads writes what it
// needs first.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The fixed seed gives the same bytes on every call, so the library a case saves matches the one
// behind fullLibraryFile(). With 31 categories that is 31 x 128 = 3968 images of 512 bytes,
// 2,031,616 bytes before whatever the file format adds.
void fillLibrary(Library_Class &lib)
{
    std::mt19937 gen(7);
    for (int c = 0; c < Library_Class::Categories; ++c)
        for (int i = 0; i < EntriesPerCategory; ++i) {
            QByteArray image(512, '\0');
            // The mask keeps each byte within 0 to 127.
            for (char &b : image)
                b = char(gen() & 0x7F);
            lib.AddItem(image, c);
        }
}

// The library is built and collected once, on the first call; later calls return the same array,
// so the reference stays good for the run.
const QByteArray &fullLibraryFile()
{
    static const QByteArray bytes = [] {
        Library_Class lib;
        fillLibrary(lib);
        return lib.file_Collect();
    }();
    return bytes;
}

void plainWrite(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // The file is closed as f goes out of scope, so handing the buffered bytes to the system falls
    // within the timed call.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// A plain write that, like the atomic writer, waits until the bytes are on disk.
void plainWriteSynced(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write(bytes);
        // QFile's own buffer has to be emptied first, since fsync only covers bytes the system
        // already has.
        f.flush();
        ::fsync(f.handle());
    }
}

// Gives an empty array when the file can't be opened.
QByteArray plainRead(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The three stored files together: 1,502,720 bytes. The plain bank cases spell out the same three
// sizes, so a change here must be made there too.
qint64 storedBankBytes()
{
    return 1310720 + 76800 + 115200;
}
} // namespace

static void BM_LibrarySaveFull(benchmark::State &state)
{
    benchPreferencesIn(folder().path());
    Library_Class lib;
    fillLibrary(lib);
    for (auto _ : state)
        benchmark::DoNotOptimize(lib.PreSave_Lib());
    state.SetBytesProcessed(state.iterations() * fullLibraryFile().size());
}
BENCHMARK(BM_LibrarySaveFull)->Unit(benchmark::kMillisecond);

static void BM_LibraryLoadFull(benchmark::State &state)
{
    benchPreferencesIn(folder().path());
    // Comes after the preferences folder is set, because the path is built from it.
    AtomicFile::write(PrefStore_Module::PREFER_FOLDER() + QStringLiteral("vaz8lib.ini"), fullLibraryFile());
    for (auto _ : state) {
        // A new library for each round, so no load starts from entries an earlier one left; making
        // it is timed as well.
        Library_Class lib;
        lib.PreLoad_Lib();
        benchmark::DoNotOptimize(lib.getCatSize(30));
    }
    state.SetBytesProcessed(state.iterations() * fullLibraryFile().size());
}
BENCHMARK(BM_LibraryLoadFull)->Unit(benchmark::kMillisecond);

static void BM_PlainWriteLibrarySize(benchmark::State &state)
{
    const QString path = folder().filePath(QStringLiteral("plain-library"));
    for (auto _ : state)
        plainWrite(path, fullLibraryFile());
    state.SetBytesProcessed(state.iterations() * fullLibraryFile().size());
}
BENCHMARK(BM_PlainWriteLibrarySize)->Unit(benchmark::kMillisecond);

static void BM_PlainWriteSyncedLibrarySize(benchmark::State &state)
{
    const QString path = folder().filePath(QStringLiteral("plain-library"));
    for (auto _ : state)
        plainWriteSynced(path, fullLibraryFile());
    state.SetBytesProcessed(state.iterations() * fullLibraryFile().size());
}
BENCHMARK(BM_PlainWriteSyncedLibrarySize)->Unit(benchmark::kMillisecond);

static void BM_PlainReadLibrarySize(benchmark::State &state)
{
    const QString path = folder().filePath(QStringLiteral("plain-library"));
    // Written ahead of the loop, so that only the reading is timed, which the system may serve
    // from its cache.
    plainWrite(path, fullLibraryFile());
    for (auto _ : state)
        benchmark::DoNotOptimize(plainRead(path).size());
    state.SetBytesProcessed(state.iterations() * fullLibraryFile().size());
}
BENCHMARK(BM_PlainReadLibrarySize)->Unit(benchmark::kMillisecond);

// A started editor whose preferences lie in the bench's folder, with its
// stored banks read into held as start-up reads them.
static void startWithStoredBanks(Default_Load_Save_Module::HeldFiles &held)
{
    // The order matters: sessions and libraries are made fresh and joined before the model starts,
    // and the preferences folder is set before the banks are loaded from it. The caller owns held,
    // because later saves and loads take the same object.
    freshBenchSessions();
    CoreWiring::joinFloors(freshBenchLibraries());
    ModelState::startUp();
    benchPreferencesIn(folder().path());
    Default_Load_Save_Module::Load_VAZ8_data(held);
}

static void BM_StoredBanksSave(benchmark::State &state)
{
    Default_Load_Save_Module::HeldFiles held;
    startWithStoredBanks(held);
    for (auto _ : state)
        benchmark::DoNotOptimize(Default_Load_Save_Module::Save_VAZ8_data(held));
    state.SetBytesProcessed(state.iterations() * storedBankBytes());
}
BENCHMARK(BM_StoredBanksSave)->Unit(benchmark::kMillisecond);

static void BM_StoredBanksLoad(benchmark::State &state)
{
    Default_Load_Save_Module::HeldFiles held;
    startWithStoredBanks(held);
    // Saving once puts this case's files in the folder, so the loop has banks to load even when
    // the case runs alone.
    Default_Load_Save_Module::Save_VAZ8_data(held);
    for (auto _ : state)
        Default_Load_Save_Module::Load_VAZ8_data(held);
    state.SetBytesProcessed(state.iterations() * storedBankBytes());
}
BENCHMARK(BM_StoredBanksLoad)->Unit(benchmark::kMillisecond);

// The three stored files' bytes written and read plainly, three files each time.
static void BM_PlainWriteStoredBankSize(benchmark::State &state)
{
    const QByteArray programs(1310720, 'p'), splits(76800, 's'), doubles(115200, 'd');
    for (auto _ : state) {
        plainWrite(folder().filePath(QStringLiteral("plain-p")), programs);
        plainWrite(folder().filePath(QStringLiteral("plain-s")), splits);
        plainWrite(folder().filePath(QStringLiteral("plain-d")), doubles);
    }
    state.SetBytesProcessed(state.iterations() * storedBankBytes());
}
BENCHMARK(BM_PlainWriteStoredBankSize)->Unit(benchmark::kMillisecond);

static void BM_PlainWriteSyncedStoredBankSize(benchmark::State &state)
{
    const QByteArray programs(1310720, 'p'), splits(76800, 's'), doubles(115200, 'd');
    for (auto _ : state) {
        // One wait for the disk per file, so three in each round, where the library's synced case
        // has one.
        plainWriteSynced(folder().filePath(QStringLiteral("plain-p")), programs);
        plainWriteSynced(folder().filePath(QStringLiteral("plain-s")), splits);
        plainWriteSynced(folder().filePath(QStringLiteral("plain-d")), doubles);
    }
    state.SetBytesProcessed(state.iterations() * storedBankBytes());
}
BENCHMARK(BM_PlainWriteSyncedStoredBankSize)->Unit(benchmark::kMillisecond);

static void BM_PlainReadStoredBankSize(benchmark::State &state)
{
    plainWrite(folder().filePath(QStringLiteral("plain-p")), QByteArray(1310720, 'p'));
    plainWrite(folder().filePath(QStringLiteral("plain-s")), QByteArray(76800, 's'));
    plainWrite(folder().filePath(QStringLiteral("plain-d")), QByteArray(115200, 'd'));
    for (auto _ : state) {
        benchmark::DoNotOptimize(plainRead(folder().filePath(QStringLiteral("plain-p"))).size());
        benchmark::DoNotOptimize(plainRead(folder().filePath(QStringLiteral("plain-s"))).size());
        benchmark::DoNotOptimize(plainRead(folder().filePath(QStringLiteral("plain-d"))).size());
    }
    state.SetBytesProcessed(state.iterations() * storedBankBytes());
}
BENCHMARK(BM_PlainReadStoredBankSize)->Unit(benchmark::kMillisecond);
