/*
 * Turns finished scans and checks into the run records that the history recorder takes. A record
 * joins the satellite's identity, the channel rows, and counts taken partly from the chart and
 * partly from the rows themselves. A scan in the window supplies its rows from the channel table,
 * while checks and command-line scans supply them in a SatelliteCheck, whose outcome decides
 * whether anything is recorded.
 */
#include "app/HistoryRuns.h"

#include "table/ChannelTableModel.h"

#include <QCoreApplication>

#include <algorithm>

namespace veltro {

namespace {

// The texts' context in the catalogue.
struct Texts
{
    // Free functions have no tr() of their own; this struct lends them one under the context
    // HistoryRuns, which the catalogue's entries must match.
    Q_DECLARE_TR_FUNCTIONS(HistoryRuns)
};

int freeToAirOf(const QList<ChannelRow>& rows)
{
    return int(std::count_if(rows.cbegin(), rows.cend(),
                             [](const ChannelRow& row) { return row.cellView(CodingCell) == FreeToAirCoding; }));
}

} // namespace

QList<history::SeedBase> historySeeds()
{
    QList<history::SeedBase> seeds;
    for (const Satellite& satellite : satelliteTable()) {
        // Entries with a negative position are left out, so they seed no base.
        if (satellite.position >= 0)
            seeds.append({satellite.position, satellite.name});
    }
    return seeds;
}

std::unique_ptr<history::HistoryRecorder> startHistory(const AppConfig& config)
{
    return std::make_unique<history::HistoryRecorder>(config.programFolder, historySeeds());
}

history::RunRecord scanRun(const Satellite& satellite, const LanguageChoice& languages, const ChartCounts& counts,
                           const ChannelTableModel& table, const QDateTime& at)
{
    history::RunRecord run;
    run.position = satellite.position;
    run.satelliteName = satellite.name;
    run.source = history::RunSource::Scan;
    run.rows.reserve(table.count());
    for (int i = 0; i < table.count(); ++i)
        run.rows.append(table.row(i));
    run.counts.at = at;
    run.counts.allChannels = counts.channelRows;
    // Counted from the kept rows, not the chart: a chart of 120 channels with 45 kept, 10 of them
    // free, gives 120, 45 and 10.
    run.counts.inLanguages = int(run.rows.size());
    run.counts.freeToAir = freeToAirOf(run.rows);
    run.counts.languages = tickedCodes(languages);
    return run;
}

history::RunRecord checkRun(const SatelliteCheck& check, const QDateTime& at)
{
    history::RunRecord run;
    run.position = check.satellite.position;
    run.satelliteName = check.satellite.name;
    run.source = history::RunSource::Check;
    run.rows = check.scannedRows;
    run.counts.at = at;
    run.counts.allChannels = check.chartChannels;
    run.counts.inLanguages = int(run.rows.size());
    run.counts.freeToAir = freeToAirOf(run.rows);
    run.counts.languages = check.languages;
    return run;
}

void recordCheck(history::HistoryRecorder& history, const SatelliteCheck& check, const QDateTime& at)
{
    if (!check.succeeded() || !check.trusted())
        return;
    // An unchanged chart is passed on without rows or counts, as recordUnchanged() takes only the
    // satellite and the time.
    if (check.notModified)
        history.recordUnchanged(check.satellite.position, check.satellite.name, at);
    else
        history.record(checkRun(check, at));
}

void recordScan(history::HistoryRecorder& history, const SatelliteCheck& scan, const QDateTime& at)
{
    if (!scan.succeeded())
        return;
    history::RunRecord run = checkRun(scan, at);
    // checkRun() marks its record as a check, so the source is changed before the recorder gets
    // the run.
    run.source = history::RunSource::Scan;
    history.record(std::move(run));
}

QString historyProblem(const QString& error)
{
    return Texts::tr("История каналов не записывается. %1\rСканирование, базы, сравнение, экспорт и проверка "
                     "работают как прежде.")
        .arg(error);
}

} // namespace veltro
