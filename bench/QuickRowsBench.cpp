// Which reading a chart page gets: ChartPage::parse reads a page of plain table markup quickly,
// without its element tree, and gives any other page to the full parse. The counter "quick" is 1
// when the page was read quickly; every generated chart page must be. BM_PagePipeline holds the
// whole road from the bytes to the sorted table.

#include "ChartPages.h"

#include "scan/ChartParser.h"

#include <benchmark/benchmark.h>

using namespace veltro;

namespace {

void BM_ChartPageRead(benchmark::State& state)
{
    const QByteArray page = bench::readFile(bench::chartPageFile(int(state.range(0))));
    for (auto _ : state) {
        const ChartPage read = ChartPage::parse(page, ChartParser::cellsToRead());
        benchmark::DoNotOptimize(read.rowCount());
        state.counters["quick"] = read.quickRows ? 1 : 0;
        state.counters["rows"] = double(read.rowCount());
    }
    state.SetBytesProcessed(state.iterations() * page.size());
}

} // namespace

BENCHMARK(BM_ChartPageRead)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartPageRead)->Arg(35000)->Arg(190000)->Unit(benchmark::kMillisecond)->Iterations(3);
