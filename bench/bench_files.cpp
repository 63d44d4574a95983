#include <benchmark/benchmark.h>

#include "files/Files_Module.h"
#include "files/K7_FileTypes.h"
#include "files/VAV_Class.h"
#include "model/SysexMessage.h"
#include "sysex/SysexClass.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <random>

namespace
{

// Program dumps over the sixteen program banks, slot after slot, up to
// size bytes: what a librarian's collection of bank files looks like.
QByteArray programCollection(qsizetype size)
{
    std::mt19937 gen(7);
    QByteArray image(512, '\0');
    QByteArray out;
    out.reserve(size + 600);
    for (int n = 0; out.size() + SysexMessage::ProgramDumpLength <= size; ++n) {
        for (char &c : image)
            c = char(gen() & 0x7F);
        out += SysexMessage::programDump((n / 128) % 16, n % 128, image);
    }
    return out;
}

// The collection written once per size to a file that lives for the run.
QString collectionFile(qsizetype size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("collection-%1.syx").arg(size));
    if (!QFile::exists(path)) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(programCollection(size));
    }
    return path;
}

constexpr qsizetype TenMegabytes = 10 * 1024 * 1024;
// As many program dumps as one collection holds.
constexpr qsizetype FullCollection = qsizetype(SysexClass::Capacity) * SysexMessage::ProgramDumpLength;

// The reference: the file's bytes read whole, nothing done with them.
void readBytes(benchmark::State &state, qsizetype size)
{
    const QString path = collectionFile(size);
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        QByteArray bytes = f.readAll();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * size);
}

// The file opened as the editor opens it and its messages distributed into
// a fresh memory set.
void openAndDistribute(benchmark::State &state, qsizetype size)
{
    const QString path = collectionFile(size);
    for (auto _ : state) {
        const std::optional<QByteArray> read = Files_Module::Load_File(path, K7_FileTypes::LargestSysexFile);
        if (!read) {
            state.SkipWithError("the collection file could not be read");
            break;
        }
        SysexClass collection;
        collection.Extract(*read);
        VAV_Class set;
        const Distribution d = LoadSysexCollection(collection, set);
        benchmark::DoNotOptimize(d.stored);
    }
    state.SetBytesProcessed(state.iterations() * size);
}

} // namespace

// A 10 MB collection file: the collection takes as many messages as it holds
// and counts the rest.
static void BM_ReadSysexCollection10MB(benchmark::State &state)
{
    readBytes(state, TenMegabytes);
}
BENCHMARK(BM_ReadSysexCollection10MB)->Unit(benchmark::kMillisecond);

static void BM_OpenAndDistributeSysexCollection10MB(benchmark::State &state)
{
    openAndDistribute(state, TenMegabytes);
}
BENCHMARK(BM_OpenAndDistributeSysexCollection10MB)->Unit(benchmark::kMillisecond);

// A file of exactly as many program dumps as a collection holds, every byte
// of it distributed.
static void BM_ReadFullSysexCollection(benchmark::State &state)
{
    readBytes(state, FullCollection);
}
BENCHMARK(BM_ReadFullSysexCollection)->Unit(benchmark::kMillisecond);

static void BM_OpenAndDistributeFullSysexCollection(benchmark::State &state)
{
    openAndDistribute(state, FullCollection);
}
BENCHMARK(BM_OpenAndDistributeFullSysexCollection)->Unit(benchmark::kMillisecond);
