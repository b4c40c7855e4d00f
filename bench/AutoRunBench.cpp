#include <benchmark/benchmark.h>

#include "autorun/DpkgPackageQuery.h"

// The launcher asks for the installation state whenever its event loop goes idle, which is many times a
// second while the mouse moves over it. Asking dpkg each time starts dpkg-query; while dpkg's status
// file is unchanged the last answer stands and only the file's time and size are read.
static void BM_DpkgQueryAsked(benchmark::State &state)
{
    for (auto _ : state) {
        CDpkgPackageQuery query;
        benchmark::DoNotOptimize(query.Query());
    }
}
BENCHMARK(BM_DpkgQueryAsked)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_DpkgQueryUnchangedStatus(benchmark::State &state)
{
    CDpkgPackageQuery query;
    query.Query();
    for (auto _ : state)
        benchmark::DoNotOptimize(query.Query());
}
BENCHMARK(BM_DpkgQueryUnchangedStatus)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
