// The page-to-table pipeline against gumbo's bare parse of the same bytes, on chart pages of the
// sample chart site's kind (bench/ChartPages.h), in the three layouts: the names ending in
// "_TablePerTransponder" and "_TransponderSpans" are those of the second and the third, so that
// the first layout's keep their names.

#include "ChartPages.h"

#include <benchmark/benchmark.h>
#include <gumbo.h>

using namespace veltro;

namespace {

using bench::chartPageFile;
using bench::PageLayout;
using bench::readFile;

// From the page's bytes in memory, as the bare parse starts, to the sorted table.
void pagePipeline(benchmark::State& state, PageLayout layout)
{
    const QByteArray page = readFile(chartPageFile(int(state.range(0)), layout));
    for (auto _ : state) {
        const int rows = bench::pageToSortedTable(page);
        benchmark::DoNotOptimize(rows);
        state.counters["rows"] = rows;
    }
    state.SetBytesProcessed(state.iterations() * page.size());
}

void bareParse(benchmark::State& state, PageLayout layout)
{
    const QByteArray page = readFile(chartPageFile(int(state.range(0)), layout));
    for (auto _ : state) {
        GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, page.constData(), size_t(page.size()));
        benchmark::DoNotOptimize(output->root);
        gumbo_destroy_output(&kGumboDefaultOptions, output);
    }
    state.SetBytesProcessed(state.iterations() * page.size());
}

void BM_PagePipeline(benchmark::State& state)
{
    pagePipeline(state, PageLayout::RowsBySize);
}

void BM_PagePipeline_TablePerTransponder(benchmark::State& state)
{
    pagePipeline(state, PageLayout::TablePerTransponder);
}

void BM_PagePipeline_TransponderSpans(benchmark::State& state)
{
    pagePipeline(state, PageLayout::TransponderSpans);
}

void BM_BareParse_TransponderSpans(benchmark::State& state)
{
    bareParse(state, PageLayout::TransponderSpans);
}

void BM_BareParse(benchmark::State& state)
{
    bareParse(state, PageLayout::RowsBySize);
}

void BM_BareParse_TablePerTransponder(benchmark::State& state)
{
    bareParse(state, PageLayout::TablePerTransponder);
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
// The second layout's pages are about twice the first's bytes for as many channels (4.7 MB for
// 10,000); 35,000 channels is its largest.
BENCHMARK(BM_PagePipeline_TablePerTransponder)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PagePipeline_TablePerTransponder)->Arg(35000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BareParse_TablePerTransponder)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareParse_TablePerTransponder)->Arg(35000)->Unit(benchmark::kMillisecond)->Iterations(3);
// The third layout's pages: a grid of rowspan and colspan, ISO-8859-1.
BENCHMARK(BM_PagePipeline_TransponderSpans)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareParse_TransponderSpans)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
