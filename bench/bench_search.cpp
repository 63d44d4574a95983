#include <benchmark/benchmark.h>

#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "search/Finders.h"
#include "search/SearchList.h"

#include <QByteArray>
#include <cstring>
#include <random>

namespace
{

// The six user banks filled with distinct random programs, one of which has
// two copies elsewhere.
void fillBanks()
{
    static bool filled = false;
    if (filled)
        return;
    filled = true;
    std::mt19937 rng(7);
    for (int b = 0; b < 6; ++b)
        for (int s = 0; s < 128; ++s) {
            auto p = std::make_shared<VAV_Program>();
            p->Data = QByteArray(VAV_Program::ImageSize, '\0');
            for (char &c : p->Data)
                c = char(rng() & 0x7f);
            p->SetNameA(QStringLiteral("Sound %1-%2").arg(b).arg(s));
            ProgramSession::current().storeInEditorOnly(b, s, p->Data);
        }
    const QByteArray twin = ProgramSession::current().programBanks()[1][1]->Data;
    ProgramSession::current().storeInEditorOnly(3, 9, twin);
    ProgramSession::current().storeInEditorOnly(5, 127, twin);
}

} // namespace

// The search box's name list of all 768 user programs: what the Search
// window does when it opens or its type changes.
static void BM_SearchBuildNameList(benchmark::State &state)
{
    fillBanks();
    for (auto _ : state)
        benchmark::DoNotOptimize(SearchList::build(SearchList::ByName, 0, false));
}
BENCHMARK(BM_SearchBuildNameList)->Unit(benchmark::kMicrosecond);

// The row of a typed name among the 768: what each key in the box costs.
static void BM_SearchTypedName(benchmark::State &state)
{
    fillBanks();
    const SearchList::Rows rows = SearchList::build(SearchList::ByName, 0, false);
    const QString wanted = ProgramSession::current().programBanks()[5][100]->NameCL().toLower();
    for (auto _ : state)
        benchmark::DoNotOptimize(SearchList::find(rows, wanted));
}
BENCHMARK(BM_SearchTypedName)->Unit(benchmark::kNanosecond);

// Reference: one memchr pass over the same 768 names.
static void BM_SearchReferenceMemchr(benchmark::State &state)
{
    fillBanks();
    QString all;
    for (int b = 0; b < 6; ++b)
        for (int s = 0; s < 128; ++s)
            all += ProgramSession::current().programBanks()[size_t(b)][size_t(s)]->NameCL();
    for (auto _ : state)
        benchmark::DoNotOptimize(std::memchr(all.constData(), 0x7F, size_t(all.size()) * sizeof(QChar)));
}
BENCHMARK(BM_SearchReferenceMemchr)->Unit(benchmark::kNanosecond);

// The duplicates of one program over the six user banks.
static void BM_FindDuplicates(benchmark::State &state)
{
    fillBanks();
    for (auto _ : state)
        benchmark::DoNotOptimize(ModPop::duplicatesOf(1, 1));
}
BENCHMARK(BM_FindDuplicates)->Unit(benchmark::kMicrosecond);
