#pragma once

#include "history/HistoryCatalogue.h"
#include "history/HistoryStore.h"
#include "history/RunPlan.h"
#include "history/StoreConnection.h"

#include <QHash>

namespace veltro::history {

// Writes runs into the file, each in a transaction of its own: pairs the run's rows with the
// chart the satellite's last run left, plans the intervals that open, go on and end, inserts
// the run and the intervals it opens and closes those that end. It keeps each satellite's
// chart after its run, so that the next run of the session reads nothing back.
class RunWriter
{
public:
    RunWriter(const StoreConnection& connection, HistoryCatalogue& catalogue);

    // Reads again what another writer may have changed since: the catalogue, the numbering of
    // intervals and the charts kept here.
    Outcome catchUp();
    // Keeps nothing from before: the file is opened anew.
    void forget();
    Outcome record(const RunRecord& run);

private:
    Outcome chartBefore(int position, const OpenChart*& chart);
    Outcome loadOpenChart(int position, OpenChart& chart) const;
    Outcome write(const RunRecord& run, const OpenChart& before, RunPlan& plan);
    QSqlError insertRun(const RunRecord& run, const QString& languages, qint64& runId) const;
    QSqlError insertIntervals(const RunRecord& run, const OpenChart& before, const RunPlan& plan, qint64 runId);
    QSqlError closeIntervals(qint64 run, Ending ending, const std::vector<qint64>& ids) const;
    std::optional<qint64> nextIntervalId(QSqlError& error) const;

    const StoreConnection& m_connection;
    HistoryCatalogue& m_catalogue;
    // The catalogue's reading the numbering and the charts below go with.
    int m_generation = -1;
    qint64 m_nextSeq = 1;
    QHash<int, OpenChart> m_charts;
};

} // namespace veltro::history
