// A check of all eighteen satellites against their bases from a local server, beside its
// yardstick: the same eighteen pages scanned one after another as the window scans them
// (download, read, sort), without the pause after each download. Both run through the event
// loop; the check adds reading each base and making its report.

#include "ChartPages.h"
#include "ScanParts.h"
#include "scan/ChartParser.h"
#include "scan/PageCounters.h"
#include "scan/ScanJob.h"
#include "table/ChannelTableModel.h"
#include "tools/http/ScriptedHttpServer.h"
#include "watch/CheckResults.h"
#include "watch/CheckRun.h"
#include "watch/WatchedSatellites.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

using namespace veltro;

namespace {

// The chart site with every satellite's page: the large satellite (36) has ten thousand
// channels, the others a thousand, as on the sample site.
struct EighteenCharts
{
    http::ScriptedHttpServer server;
    QList<Satellite> satellites;

    EighteenCharts()
    {
        const QByteArray small = bench::readFile(bench::chartPageFile(1000));
        const QByteArray large = bench::readFile(bench::chartPageFile(10000));
        for (const Satellite& satellite : satelliteTable()) {
            if (satellite.position < 0)
                continue;
            satellites.append(satellite);
            server.setResponse("/charts?position=" + QByteArray::number(satellite.position),
                               http::ScriptedResponse::ok(satellite.position == 36 ? large : small));
        }
    }
    QUrl site() const { return server.url(QStringLiteral("/")).adjusted(QUrl::StripTrailingSlash | QUrl::RemovePath); }
};

CheckOptions benchCheckOptions()
{
    CheckOptions options = defaultCheckOptions(std::chrono::seconds(30));
    // What is measured is the check's own work, not the pause it keeps for a site's sake.
    options.pause = std::chrono::milliseconds(0);
    return options;
}

void BM_EighteenSingleScans(benchmark::State& state)
{
    EighteenCharts charts;
    bench::ScanParts scan;
    scan.options.download = benchCheckOptions().download;

    for (auto _ : state) {
        for (const Satellite& satellite : charts.satellites) {
            ScanJob job(scan.network, scan.parser, scan.table, scan.pages, scan.programFolder(), scan.options, nullptr);
            QEventLoop loop;
            bool succeeded = false;
            QObject::connect(&job, &ScanJob::finished, &loop, [&](bool ok) {
                succeeded = ok;
                scan.table.sortByColumn(ChannelTableModel::TransponderColumn);
                loop.quit();
            });
            PageUrls urls;
            urls[0] = chartAddressOf(charts.site(), satellite);
            job.start(urls);
            loop.exec();
            if (!succeeded) {
                state.SkipWithError("a scan failed");
                return;
            }
        }
    }
}

void BM_CheckEighteen(benchmark::State& state)
{
    EighteenCharts charts;
    QNetworkAccessManager network;
    QTemporaryDir folder;
    const QString programFolder = folder.path() + u'/';
    const LanguageSnapshot languages{bench::RussianOnly()};
    CheckRun run(network, programFolder, charts.site(), benchCheckOptions());
    QEventLoop loop;
    QObject::connect(&run, &CheckRun::finished, &loop, &QEventLoop::quit);

    // The bases are what a first check scanned, as the window would save them.
    run.start(charts.satellites, languages);
    loop.exec();
    for (const SatelliteCheck& check : run.results())
        saveScannedAsBase(programFolder, check, QDate(2026, 12, 1));
    if (satellitesWithBase(programFolder).size() != charts.satellites.size()) {
        state.SkipWithError("the first check failed");
        return;
    }

    for (auto _ : state) {
        run.start(charts.satellites, languages);
        loop.exec();
        for (const SatelliteCheck& check : run.results()) {
            if (!check.succeeded() || check.report.hasChanges()) {
                state.SkipWithError("a check failed or found changes");
                return;
            }
        }
    }
}

} // namespace

BENCHMARK(BM_EighteenSingleScans)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CheckEighteen)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);
