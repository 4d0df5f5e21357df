// The channel history: recording a run of a large satellite held against the comparison of the
// same tables (BM_Compare), and the window's and the command line's questions asked of a
// simulated history of three years of daily checks of eighteen satellites (tools/gen-history).

#include "ComparedTables.h"
#include "history/HistoryStore.h"
#include "tools/gen-history/HistorySimulation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace veltro;
using namespace veltro::history;

namespace {

RunRecord runOf(const QList<ChannelRow>& rows, int day)
{
    RunRecord run;
    run.position = 13;
    run.satelliteName = u"Hot Bird 13.0°E"_s;
    run.rows = rows;
    run.counts.at = QDateTime(QDate(2026, 1, 1).addDays(day), QTime(9, 0));
    run.counts.allChannels = int(rows.size());
    run.counts.inLanguages = int(rows.size());
    run.counts.languages = {u"rus"_s};
    return run;
}

// Each run is the other table of BM_Compare: a tenth of the channels new and a tenth gone every
// time. The store has the chart of the run before in memory, as after any run of the session.
void BM_RecordRun(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const QList<ChannelRow> tables[] = {bench::oldRowsFor(rows), bench::scannedRowsFor(rows)};
    QTemporaryDir folder;
    HistoryStore store;
    if (!store.open(folder.path() + u'/') || !store.record(runOf(tables[0], 0)))
        state.SkipWithError("cannot open the history");
    int day = 1;
    for (auto _ : state) {
        if (const Outcome recorded = store.record(runOf(tables[day % 2], day)); !recorded)
            state.SkipWithError(qPrintable(recorded.error));
        ++day;
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// The same, by a store that has just opened the file: the first run of a session, which reads
// the chart of the run before from the file.
void BM_RecordFirstRunOfSession(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const QList<ChannelRow> tables[] = {bench::oldRowsFor(rows), bench::scannedRowsFor(rows)};
    QTemporaryDir folder;
    {
        HistoryStore store;
        if (!store.open(folder.path() + u'/') || !store.record(runOf(tables[0], 0)))
            state.SkipWithError("cannot open the history");
    }
    int day = 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<HistoryStore>();
        store->open(folder.path() + u'/');
        state.ResumeTiming();
        if (const Outcome recorded = store->record(runOf(tables[day % 2], day)); !recorded)
            state.SkipWithError(qPrintable(recorded.error));
        ++day;
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// The simulated history, made once for all the benchmarks that read it. Making it takes minutes,
// so it is kept beside the benchmark, in a folder named by what it was made with, and a later
// run reads it again; a folder is only given its name once the history in it is whole.
struct Simulated
{
    QString folder;
    SimulationSize size;
    qint64 bytes = 0;
    QString error;

    Simulated()
    {
        const QString kept = u"%1/simulated-history-v%2-%3d-%4ch-%5pc-%6-listed/"_s.arg(
            QCoreApplication::applicationDirPath(), QString::number(HistoryStore::currentVersion()),
            QString::number(size.days), QString::number(size.largest), QString::number(size.changePercent),
            size.firstDay.toString(Qt::ISODate));
        folder = kept;
        if (!QFileInfo::exists(kept + historyFileName())) {
            const QString making = kept.chopped(1) + u".making/"_s;
            QDir(making).removeRecursively();
            QDir().mkpath(making);
            {
                HistoryStore store;
                Outcome made = store.open(making);
                if (made)
                    made = simulateHistory(store, size);
                error = made.error;
            }
            // Closed, so that the log beside it has gone into the file.
            if (error.isEmpty() && !QDir().rename(making, kept))
                error = u"cannot keep the simulated history in "_s + kept;
        }
        for (const QString& name : QDir(folder).entryList(QDir::Files))
            bytes += QFileInfo(folder + name).size();
    }
};

Simulated& simulated()
{
    static Simulated history;
    return history;
}

// The satellite of the largest simulated chart.
const int Largest = simulatedSatellite(0).position;

void BM_HistoryFileSize(benchmark::State& state)
{
    Simulated& history = simulated();
    if (!history.error.isEmpty())
        state.SkipWithError(qPrintable(history.error));
    for (auto _ : state)
        benchmark::DoNotOptimize(history.bytes);
    state.counters["MB"] = double(history.bytes) / 1e6;
}

// The simulated history, opened for reading as the window reads it.
Simulated& openSimulated(benchmark::State& state, HistoryStore& store)
{
    Simulated& history = simulated();
    if (!store.open(history.folder, HistoryStore::Access::ReadOnly))
        state.SkipWithError("cannot open the history");
    return history;
}

// Opening the simulated history for reading, as the history window does at its first question,
// on the window's thread.
void BM_OpenForReading(benchmark::State& state)
{
    Simulated& history = simulated();
    for (auto _ : state) {
        HistoryStore store;
        if (!store.open(history.folder, HistoryStore::Access::ReadOnly))
            state.SkipWithError("cannot open the history");
        benchmark::DoNotOptimize(store.isOpen());
    }
}

// The events of the largest satellite over the last of the three years.
void BM_EventsOfAYear(benchmark::State& state)
{
    HistoryStore store;
    Simulated& history = openSimulated(state, store);
    const QDate until = history.size.firstDay.addDays(history.size.days - 1);
    qsizetype events = 0;
    for (auto _ : state) {
        events = store.events(Largest, until.addYears(-1), until).size();
        benchmark::DoNotOptimize(events);
    }
    state.counters["events"] = double(events);
}

// The plot's points of the largest satellite: every run of the three years.
void BM_PlotCounts(benchmark::State& state)
{
    HistoryStore store;
    openSimulated(state, store);
    qsizetype points = 0;
    for (auto _ : state) {
        points = store.counts(Largest).size();
        benchmark::DoNotOptimize(points);
    }
    state.counters["runs"] = double(points);
}

// "What changed between two dates" a year apart on the largest satellite.
void BM_ChangesBetween(benchmark::State& state)
{
    HistoryStore store;
    Simulated& history = openSimulated(state, store);
    const QDate until = history.size.firstDay.addDays(history.size.days - 1);
    qsizetype rows = 0;
    for (auto _ : state) {
        rows = store.changesBetween(Largest, until.addYears(-1), until).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

} // namespace

BENCHMARK(BM_RecordRun)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordFirstRunOfSession)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryFileSize)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenForReading)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventsOfAYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotCounts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangesBetween)->Unit(benchmark::kMillisecond);
