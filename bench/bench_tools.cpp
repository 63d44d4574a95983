/*
 * Times breeding and morphing of program images by a GeneratParClass engine, next to a plain copy
 * of images of the same size. The two engine benchmarks share one static engine, set up with two
 * parents on first use, so its state carries over from one to the other.
 */
#include <benchmark/benchmark.h>

#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "model/Zov_2_Module.h"
#include "tools/GeneratParClass.h"

#include <QByteArray>
#include <cstring>
#include <random>

namespace
{

QByteArray randomImage(std::mt19937 &rng)
{
    // The mask keeps each byte in 0 to 127.
    QByteArray data(VAV_Program::ImageSize, '\0');
    for (char &c : data)
        c = char(rng() & 0x7f);
    return data;
}

std::shared_ptr<VAV_Program> programWith(const QByteArray &data)
{
    auto p = std::make_shared<VAV_Program>();
    p->Data = data;
    return p;
}

// Two parents in the first user bank, a few rows excluded as a user would.
GeneratParClass &readyEngine()
{
    // The lambda runs on the first call only, so its cost stays outside the timed loops.
    static GeneratParClass engine = [] {
        Zov_2_Module::Load_P12_Parameters();
        std::mt19937 rng(1);
        // The declarators are evaluated left to right: mom takes the first numbers of the
        // generator and dad the ones after, which keeps both repeatable and drawn from different
        // parts of the sequence.
        const QByteArray mom = randomImage(rng), dad = randomImage(rng);
        ProgramSession::current().storeInEditorOnly(0, 0, mom);
        ProgramSession::current().storeInEditorOnly(0, 1, dad);
        GeneratParClass e;
        for (qint64 row = 105; row <= e.GenPar_Count; ++row)
            e.set_ParFilter(row, true);
        // The same bytes as in slots 0 and 1 of bank 0, so the session and the engine agree on the
        // parents.
        e.MOM_P12 = programWith(mom);
        e.DAD_P12 = programWith(dad);
        return e;
    }();
    return engine;
}

} // namespace

// One hundred offspring of two parents by each method.
static void BM_BreedHundredOffspring(benchmark::State &state)
{
    GeneratParClass &engine = readyEngine();
    const qint64 method = state.range(0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.Generate_P3(method, 0, 0, 0, 1));
        benchmark::ClobberMemory();
    }
}
// Each Arg is a run of its own and arrives as method through state.range(0).
BENCHMARK(BM_BreedHundredOffspring)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

// The 101 steps of a whole morph.
static void BM_MorphSequence(benchmark::State &state)
{
    GeneratParClass &engine = readyEngine();
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.Morph_Function());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MorphSequence)->Unit(benchmark::kMicrosecond);

// The yardstick both are read against: copying the hundred images they write.
static void BM_CopyHundredImages(benchmark::State &state)
{
    // The elements start out sharing one buffer. The non-const data() below detaches them in the
    // first pass, so that pass also allocates.
    std::vector<QByteArray> images(101, QByteArray(VAV_Program::ImageSize, '\0'));
    QByteArray src(VAV_Program::ImageSize, '\x2a');
    for (auto _ : state) {
        for (QByteArray &dst : images)
            std::memcpy(dst.data(), src.constData(), VAV_Program::ImageSize);
        benchmark::DoNotOptimize(images.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyHundredImages)->Unit(benchmark::kMicrosecond);
