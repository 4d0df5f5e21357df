// The page-to-table pipeline against gumbo's bare parse of the same bytes. Pages come from the
// shared chart page generator, twenty channels a transponder.

#include "scan/ChartParser.h"
#include "scan/LanguageFilter.h"
#include "table/ChannelTableModel.h"

#include <benchmark/benchmark.h>
#include <gumbo.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace veltro;

namespace {

constexpr int ChannelsPerTransponder = 20;

struct RussianOnly : LanguageChoice
{
    bool isTicked(Language language) const override { return language == Language::Rus; }
    QString otherCode() const override { return {}; }
};

QTemporaryDir& pageFolder()
{
    static QTemporaryDir dir;
    return dir;
}

// Writes the page once per size and returns its file name.
QString pageFile(int channels)
{
    static QHash<int, QString> files;
    if (const auto it = files.constFind(channels); it != files.cend())
        return *it;
    const QString fileName = pageFolder().filePath(QStringLiteral("chart-%1.html").arg(channels));
    QProcess generator;
    generator.setStandardOutputFile(fileName);
    generator.start(QStringLiteral("python3"),
                    {QStringLiteral(VELTRO_GEN_CHART_PAGE), QStringLiteral("--transponders"),
                     QString::number(channels / ChannelsPerTransponder), QStringLiteral("--channels-per-tp"),
                     QString::number(ChannelsPerTransponder), QStringLiteral("--seed"), QStringLiteral("7")});
    if (!generator.waitForFinished(120000) || generator.exitCode() != 0) {
        std::fprintf(stderr, "cannot run %s\n", VELTRO_GEN_CHART_PAGE);
        std::exit(1);
    }
    files.insert(channels, fileName);
    return fileName;
}

QByteArray readPage(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        std::exit(1);
    return file.readAll();
}

void BM_PagePipeline(benchmark::State& state)
{
    const QString fileName = pageFile(int(state.range(0)));
    const RussianOnly languages;
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray page = readPage(fileName);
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
    const QByteArray page = readPage(pageFile(int(state.range(0))));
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

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
