#include <benchmark/benchmark.h>

#include <QByteArray>
#include <cstring>

// The yardstick the other cases are read against: a plain copy of one
// program image's worth of bytes.
static void BM_MemcpyProgramImage(benchmark::State &state)
{
    QByteArray src(512, '\x2a');
    QByteArray dst(512, '\0');
    for (auto _ : state) {
        std::memcpy(dst.data(), src.constData(), 512);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 512);
}
BENCHMARK(BM_MemcpyProgramImage);
