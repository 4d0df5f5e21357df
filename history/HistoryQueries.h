#pragma once

#include "history/HistoryCatalogue.h"
#include "history/HistoryTypes.h"
#include "history/StoreConnection.h"
#include "table/ChannelRow.h"

#include <QDate>
#include <QList>

namespace veltro::history {

// The questions the window and the command line ask of the history: the satellites, the runs
// of one, its events, its chart on a day and the changes between two days. A question the file
// cannot answer is answered with nothing. Texts that another writer added since are read in first.
class HistoryQueries
{
public:
    HistoryQueries(const StoreConnection& connection, HistoryCatalogue& catalogue);

    QList<SatelliteSpan> satellites() const;
    QList<RunCounts> counts(int position) const;
    QList<HistoryEvent> events(int position, QDate since, QDate until);
    QList<ChannelRow> chartAt(int position, QDate day);
    QList<ChannelRow> changesBetween(int position, QDate first, QDate second);

private:
    // The run of a satellite that left the chart of that day: its last run on it or before; 0 when none.
    qint64 runOfDay(int position, QDate day) const;
    QList<ChannelRow> chartOfRun(int position, qint64 run) const;

    const StoreConnection& m_connection;
    HistoryCatalogue& m_catalogue;
};

} // namespace veltro::history
