/*
 * Measures how fast program images are packed into SysEx form and unpacked again, how fast a full
 * bank is formatted, and how fast a long stream is cut into messages. Nearly all the input derives
 * from one pseudo-random image with a fixed seed, so runs can be compared. Input is built ahead of
 * each timed loop, and results go to DoNotOptimize so the compiler cannot drop the work. The first
 * three cases count image bytes, the last two count stream bytes.
 */
#include <benchmark/benchmark.h>

#include "BenchLibraries.h"
#include "BenchSessions.h"
#include "app/CoreWiring.h"
#include "model/BankNames.h"
#include "model/ModelState.h"
#include "model/ProgramSession.h"
#include "model/SysexMessage.h"
#include "model/VAV_Program.h"
#include "model/ZUR_Zip.h"
#include "model/newStackModule.h"
#include "sysex/ZZZZZ.h"

#include <QByteArray>
#include <QVector>

#include <cstring>
#include <random>

namespace
{

QByteArray programImage()
{
    // The fixed seed gives the same 512 bytes in every run. Masking with 0xFF keeps the full range
    // 0 to 255, so bytes with the top bit set, which SysEx data cannot carry directly, occur too.
    std::mt19937 gen(42);
    QByteArray image(512, '\0');
    for (char &c : image)
        c = char(gen() & 0xFF);
    return image;
}

} // namespace

// Packing one program image, read against the memcpy of the same 512 bytes
// in bench_baseline.cpp.
static void BM_PackProgramImage(benchmark::State &state)
{
    const QByteArray image = programImage();
    for (auto _ : state) {
        QByteArray packed = ZUR_Zip::PackData(image);
        benchmark::DoNotOptimize(packed.data());
        benchmark::ClobberMemory();
    }
    // Counts the raw image and not the longer packed form: 1,000 iterations report 512,000 bytes.
    state.SetBytesProcessed(state.iterations() * 512);
}
BENCHMARK(BM_PackProgramImage);

static void BM_UnpackProgramDump(benchmark::State &state)
{
    // Built once outside the loop, so the time is that of UnPackData() and not of making the dump.
    const QByteArray message = SysexMessage::programDump(0, 0, programImage());
    for (auto _ : state) {
        QByteArray image = ZUR_Zip::UnPackData(message);
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 512);
}
BENCHMARK(BM_UnpackProgramDump);

// A whole program bank as the 16 group messages of a bank transmission.
static void BM_ProgramBankAs16Groups(benchmark::State &state)
{
    freshBenchSessions();
    // The hooks refer to the libraries they were joined on, so joining comes before startUp() and
    // before the slots are filled.
    CoreWiring::joinFloors(freshBenchLibraries());
    ModelState::startUp();
    const QByteArray image = programImage();
    // Each of the 128 slots gets the same image, which matches the 128 * 512 = 65,536 bytes
    // counted for one pass.
    for (int slot = 0; slot < 128; ++slot)
        ProgramSession::current().storeInEditorOnly(2, slot, image);
    for (auto _ : state) {
        QVector<QByteArray> groups = ZZZZZ::FormatGroup_Arr_Program_Bank(2, 2);
        benchmark::DoNotOptimize(groups.data());
    }
    state.SetBytesProcessed(state.iterations() * 128 * 512);
    // Sessions and libraries are renewed and joined again, so a later benchmark does not start
    // from the filled bank.
    freshBenchSessions();
    CoreWiring::joinFloors(freshBenchLibraries());
}
BENCHMARK(BM_ProgramBankAs16Groups)->Unit(benchmark::kMicrosecond);

namespace
{

// About 10 MB of mixed messages joined as a SysEx file holds them.
QByteArray mixedStream()
{
    const QByteArray image = programImage();
    QByteArray stack = image.left(150);
    // The write detaches stack from the image it was cut from, so image itself stays unchanged.
    stack[1] = 2;
    const QVector<QByteArray> kinds = {
        SysexMessage::programDump(1, 2, image),
        SysexMessage::stackDump(0, 3, stack),
        SysexMessage::stackPlusDump(1, 3, 12, stack, image, image),
        SysexMessage::group(SysexMessage::ProgramGroup,
                            QList<QByteArray>(8, SysexMessage::programEntry(0, 0, image))),
        SysexMessage::group(SysexMessage::StackGroup,
                            QList<QByteArray>(8, SysexMessage::stackEntry(0, 0, stack))),
        SysexMessage::programEditDump(image),
        SysexMessage::programRequest(0, 0),
    };
    QByteArray stream;
    stream.reserve(10 * 1024 * 1024 + 11000);
    // The size is tested before each append, so the stream ends on a whole message at or just past
    // 10 MB; the extra 11,000 bytes reserved leave room for that overshoot. The index wraps after
    // seven kinds: i = 7 takes kinds[0] again.
    for (int i = 0; stream.size() < 10 * 1024 * 1024; ++i)
        stream.append(kinds[i % kinds.size()]);
    return stream;
}

} // namespace

// Cutting a 10 MB stream into its messages and telling each one's kind.
static void BM_ClassifyMixedCollection10MB(benchmark::State &state)
{
    const QByteArray stream = mixedStream();
    const char *begin = stream.constData();
    const char *end = begin + stream.size();
    for (auto _ : state) {
        qint64 sum = 0;
        for (const char *p = begin; p < end;) {
            const char *start = static_cast<const char *>(std::memchr(p, 0xF0, size_t(end - p)));
            if (!start)
                break;
            const char *stop = static_cast<const char *>(std::memchr(start, 0xF7, size_t(end - start)));
            if (!stop)
                break;
            // Wraps the bytes in place without a copy, so message is valid only while stream
            // lives. The + 1 takes in the closing F7: F0 at offset 10 and F7 at 15 give 6 bytes.
            const QByteArray message = QByteArray::fromRawData(start, qsizetype(stop - start + 1));
            sum += SysexMessage::kind(message) + (SysexMessage::isInstrumentMessage(message) ? 1 : 0);
            // Going on after the F7 means any bytes before the next F0 are skipped by the next
            // search.
            p = stop + 1;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
}
BENCHMARK(BM_ClassifyMixedCollection10MB)->Unit(benchmark::kMicrosecond);

// The yardstick for the 10 MB case: a plain copy of the same stream.
static void BM_Memcpy10MB(benchmark::State &state)
{
    const QByteArray stream = mixedStream();
    // Allocated ahead of the loop, so the copy alone is timed.
    QByteArray copy(stream.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), stream.constData(), size_t(stream.size()));
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
}
BENCHMARK(BM_Memcpy10MB)->Unit(benchmark::kMicrosecond);
