// Which reading a chart page gets: ChartPage::parse reads a page of plain table markup quickly,
// without its element tree, and gives any other page to the full parse. The counter "quick" is 1
// when the page was read quickly; every generated chart page must be, of either layout
// (BM_ChartPageRead_TablePerTransponder reads the second). BM_PagePipeline holds the whole road
// from the bytes to the sorted table.

#include "ChartPages.h"

#include "scan/ChartParser.h"

#include <benchmark/benchmark.h>

using namespace veltro;

namespace {

void chartPageRead(benchmark::State& state, bench::PageLayout layout)
{
    const QByteArray page = bench::readFile(bench::chartPageFile(int(state.range(0)), layout));
    for (auto _ : state) {
        const ChartPage read = ChartPage::parse(page, ChartParser::cellsToRead());
        benchmark::DoNotOptimize(read.rowCount());
        state.counters["quick"] = read.readQuickly ? 1 : 0;
        state.counters["rows"] = double(read.rowCount());
    }
    state.SetBytesProcessed(state.iterations() * page.size());
}

void BM_ChartPageRead(benchmark::State& state)
{
    chartPageRead(state, bench::PageLayout::RowsBySize);
}

void BM_ChartPageRead_TablePerTransponder(benchmark::State& state)
{
    chartPageRead(state, bench::PageLayout::TablePerTransponder);
}

} // namespace

BENCHMARK(BM_ChartPageRead)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartPageRead)->Arg(35000)->Arg(190000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ChartPageRead_TablePerTransponder)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartPageRead_TablePerTransponder)->Arg(35000)->Unit(benchmark::kMillisecond)->Iterations(3);
