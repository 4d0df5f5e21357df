// Hostile page shapes through the whole page-to-table pipeline, each padded to the size of a
// chart page of N channels (the second argument). A shape may take at most three times as long
// as BM_BareParse/N, the full parse of that chart page: the quick reading turns hostile shapes
// down, so they are held against the parse they get, not against the quick reading of a real
// chart, which is ten times faster.

#include "ChartPages.h"
#include "PageShapes.h"

#include <benchmark/benchmark.h>

using namespace veltro;

namespace {

void BM_HostilePage(benchmark::State& state)
{
    const shapes::PageShape shape = shapes::allShapes().at(state.range(0));
    const qsizetype size = bench::readFile(bench::chartPageFile(int(state.range(1)))).size();
    const QByteArray page = shapes::pageOfShape(shape, size);
    state.SetLabel(shapes::shapeName(shape).toStdString());
    for (auto _ : state) {
        const int rows = bench::pageToSortedTable(page);
        benchmark::DoNotOptimize(rows);
        state.counters["rows"] = rows;
    }
    state.SetBytesProcessed(state.iterations() * page.size());
}

} // namespace

// Every shape at the size of the 10,000-channel page (2.6 MB); then a million empty rows (9 MB,
// the size of a 35,000-channel page) and one text node of 50 MB (a 190,000-channel page).
BENCHMARK(BM_HostilePage)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 9, 1), {10000}})
    ->Args({3, 35000})
    ->Args({5, 190000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
