#pragma once

#include <benchmark/benchmark.h>

#include <QtGlobal>

// The iterations of a case that fixes its own count (a whole start or quit
// per iteration): n when the bench measures, one when it only runs to show
// that every case works (VAZ8_BENCH_ONCE set, as the test build's
// bench_once test sets it), where a shortest run still repeats such a case.
inline benchmark::IterationCount fixedIterations(benchmark::IterationCount n)
{
    return qEnvironmentVariableIsSet("VAZ8_BENCH_ONCE") ? 1 : n;
}
