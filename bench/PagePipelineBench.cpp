// The page-to-table pipeline against gumbo's bare parse of the same bytes, on chart pages of the
// sample chart site's kind (bench/ChartPages.h).

#include "ChartPages.h"

#include <benchmark/benchmark.h>
#include <gumbo.h>

using namespace veltro;

namespace {

using bench::chartPageFile;
using bench::readFile;

void BM_PagePipeline(benchmark::State& state)
{
    const QString fileName = chartPageFile(int(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray page = readFile(fileName);
        const int rows = bench::pageToSortedTable(page);
        benchmark::DoNotOptimize(rows);
        bytes += page.size();
        state.counters["rows"] = rows;
    }
    state.SetBytesProcessed(bytes);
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
// The references of the largest hostile pages.
BENCHMARK(BM_PagePipeline)->Arg(35000)->Arg(190000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BareParse)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareParse)->Arg(35000)->Arg(190000)->Unit(benchmark::kMillisecond)->Iterations(1);
