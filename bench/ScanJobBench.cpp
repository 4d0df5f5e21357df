// The scan's work after the download (cache.txt read and deleted, the page decoded and parsed,
// the rows read into the table, the sort), run through the real scan job and event loop
// against a local server, beside gumbo's bare parse of the same page in PagePipelineBench.
// It also reports the longest time the event loop went without serving a 1 ms timer while
// the scan ran: the window's longest freeze.

#include "ChartPages.h"
#include "ScanParts.h"
#include "platform/net/DownloadObserver.h"
#include "scan/ChartParser.h"
#include "scan/LanguageFilter.h"
#include "scan/PageCounters.h"
#include "scan/ScanJob.h"
#include "table/ChannelTableModel.h"
#include "tools/http/ScriptedHttpServer.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace veltro;

namespace {

// Notes when the download ended, where the work measured here begins.
struct DownloadClock : DownloadObserver
{
    QElapsedTimer* clock = nullptr;
    qint64 stoppedAt = -1;
    void downloadStarted() override {}
    void downloadProgress(quint64) override {}
    void downloadStopped(bool) override { stoppedAt = clock->nsecsElapsed(); }
};

void BM_ScanAfterDownload(benchmark::State& state)
{
    const QByteArray page = bench::readFile(bench::chartPageFile(int(state.range(0))));
    http::ScriptedHttpServer server;
    server.setDefaultResponse(http::ScriptedResponse::ok(page));
    bench::ScanParts scan;
    ChannelTableModel& table = scan.table;

    qint64 longestGapNs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        DownloadClock observer;
        observer.clock = &clock;
        ScanJob job(scan.network, scan.parser, table, scan.pages, scan.programFolder(), scan.options, &observer);
        QEventLoop loop;
        bool succeeded = false;
        qint64 endedAt = 0;
        QObject::connect(&job, &ScanJob::finished, &loop, [&](bool ok) {
            succeeded = ok;
            table.sortByColumn(ChannelTableModel::TransponderColumn);
            endedAt = clock.nsecsElapsed();
            loop.quit();
        });

        // The window's view of it: how long between two chances to serve a 1 ms timer.
        qint64 lastTick = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
            const qint64 now = clock.nsecsElapsed();
            longestGapNs = std::max(longestGapNs, now - lastTick);
            lastTick = now;
        });

        PageUrls urls;
        urls[0] = server.url(QStringLiteral("/charts?position=13"));
        clock.start();
        ticker.start(1);
        job.start(urls);
        loop.exec();
        ticker.stop();
        longestGapNs = std::max(longestGapNs, endedAt - lastTick);
        if (!succeeded || observer.stoppedAt < 0) {
            state.SkipWithError("the scan failed");
            return;
        }
        state.SetIterationTime(double(endedAt - observer.stoppedAt) / 1e9);
        state.counters["rows"] = table.count();
    }
    state.counters["longest_gap_ms"] = double(longestGapNs) / 1e6;
    state.SetBytesProcessed(state.iterations() * page.size());
}

} // namespace

BENCHMARK(BM_ScanAfterDownload)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
