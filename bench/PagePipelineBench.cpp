// The page-to-table pipeline against gumbo's bare parse of the same bytes, on chart pages of the
// sample chart site's kind (bench/ChartPages.h).

#include "ChartPages.h"

#include <benchmark/benchmark.h>
#include <gumbo.h>

using namespace veltro;

namespace {

using bench::chartPageFile;
using bench::readFile;

// From the page's bytes in memory, as the bare parse starts, to the sorted table.
void BM_PagePipeline(benchmark::State& state)
{
    const QByteArray page = readFile(chartPageFile(int(state.range(0))));
    for (auto _ : state) {
        const int rows = bench::pageToSortedTable(page);
        benchmark::DoNotOptimize(rows);
        state.counters["rows"] = rows;
    }
    state.SetBytesProcessed(state.iterations() * page.size());
}

void BM_BareParse(benchmark::State& state)
{
    const QByteArray page = readFile(chartPageFile(int(state.range(0))));
    for (auto _ : state) {
        GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, page.constData(), size_t(page.size()));
        benchmark::DoNotOptimize(output->root);
        gumbo_destroy_output(&kGumboDefaultOptions, output);
    }
    state.SetBytesProcessed(state.iterations() * page.size());
}

} // namespace

BENCHMARK(BM_PagePipeline)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
// The references of the largest hostile pages. A few iterations each, so that the page faults
// of the first one do not decide the figure; the bare parse of the largest page takes seconds.
BENCHMARK(BM_PagePipeline)->Arg(35000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PagePipeline)->Arg(190000)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_BareParse)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareParse)->Arg(35000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareParse)->Arg(190000)->Unit(benchmark::kMillisecond)->Iterations(2);
