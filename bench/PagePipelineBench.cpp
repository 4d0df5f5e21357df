// The page-to-table pipeline against gumbo's bare parse of the same bytes. Pages come from the
// shared chart page generator, twenty channels a transponder.

#include "ChartPages.h"
#include "scan/ChartParser.h"
#include "scan/LanguageFilter.h"
#include "table/ChannelTableModel.h"

#include <benchmark/benchmark.h>
#include <gumbo.h>

using namespace veltro;

namespace {

using bench::chartPageFile;
using bench::readFile;

struct RussianOnly : LanguageChoice
{
    bool isTicked(Language language) const override { return language == Language::Rus; }
    QString otherCode() const override { return {}; }
};

void BM_PagePipeline(benchmark::State& state)
{
    const QString fileName = chartPageFile(int(state.range(0)));
    const RussianOnly languages;
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray page = readFile(fileName);
        ChannelTableModel table;
        ChartParser parser(table, languages);
        table.beginBatch();
        ParseChartPage(parser, page);
        table.endBatch();
        table.sortByColumn(ChannelTableModel::TransponderColumn);
        benchmark::DoNotOptimize(table.count());
        bytes += page.size();
        state.counters["rows"] = table.count();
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
BENCHMARK(BM_BareParse)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
