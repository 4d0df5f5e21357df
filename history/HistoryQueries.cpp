/*
 * Answers questions about the recorded runs straight from the database, without writing to it.
 * Runs are read as they stand, but intervals name their texts and looks by number, so events and
 * charts first bring the catalogue up to date. A chart goes from the day to the last run by its
 * end, from the run to the intervals that cover it, and through a table model that orders the
 * rows. The changes between two days are two such charts compared. A failed query or reading gives
 * an empty list, the same as no data.
 */
#include "history/HistoryQueries.h"

#include "bases/Comparison.h"
#include "history/ChannelColumns.h"
#include "history/EventReader.h"
#include "table/ChannelTableModel.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace veltro::history {

namespace {

QList<ChannelRow> rowsOf(const ChannelTableModel& table)
{
    QList<ChannelRow> rows;
    rows.reserve(table.count());
    for (int i = 0; i < table.count(); ++i)
        rows.append(table.row(i));
    return rows;
}

QDateTime timeOf(const QVariant& value)
{
    // Times are stored as milliseconds since the epoch and come back in local time, as runOfDay
    // reckons its days.
    return QDateTime::fromMSecsSinceEpoch(value.toLongLong());
}

} // namespace

HistoryQueries::HistoryQueries(const StoreConnection& connection, HistoryCatalogue& catalogue)
    : m_connection(connection), m_catalogue(catalogue)
{}

QList<SatelliteSpan> HistoryQueries::satellites() const
{
    QList<SatelliteSpan> spans;
    QSqlQuery query(m_connection.db());
    query.setForwardOnly(true);
    // The left join keeps a satellite that has runs but no name, with an empty name. A position
    // has at most one name row, so the join does not inflate count(*).
    if (!query.exec(u"SELECT r.position, coalesce(s.name, ''), min(r.at), max(r.at), count(*) FROM runs r"
                    " LEFT JOIN satellites s ON s.position = r.position GROUP BY r.position ORDER BY r.position"_s))
        return spans;
    while (query.next()) {
        spans.append({query.value(0).toInt(), query.value(1).toString(), timeOf(query.value(2)), timeOf(query.value(3)),
                      query.value(4).toInt()});
    }
    return spans;
}

QList<RunCounts> HistoryQueries::counts(int position) const
{
    QList<RunCounts> points;
    QSqlQuery query(m_connection.db());
    query.setForwardOnly(true);
    // In the order of writing, so the last element is the run written last; the recorder copies
    // its counts for an unchanged check.
    query.prepare(u"SELECT at, all_channels, in_languages, free_to_air, languages FROM runs WHERE position = ?"
                  " ORDER BY id"_s);
    query.addBindValue(position);
    if (!query.exec())
        return points;
    // Runs repeat one language choice for years: one list for all of them.
    QString lastLanguages;
    // The appended copies share this list's data until one is changed, so repeated choices cost no
    // new strings.
    QStringList lastList;
    while (query.next()) {
        const QString languages = query.value(4).toString();
        if (languages != lastLanguages) {
            lastLanguages = languages;
            // Splitting an empty string would give a list of one empty language instead of none.
            lastList = languages.isEmpty() ? QStringList() : languages.split(u',');
        }
        points.append(
            {timeOf(query.value(0)), query.value(1).toInt(), query.value(2).toInt(), query.value(3).toInt(), lastList});
    }
    return points;
}

QList<HistoryEvent> HistoryQueries::events(int position, QDate since, QDate until)
{
    // Numbers added by another writer would read as empty texts, so a failed catch-up gives no
    // events rather than blank ones.
    if (!m_catalogue.catchUp().isEmpty())
        return {};
    return readEvents(m_connection, m_catalogue, position, since, until);
}

QList<ChannelRow> HistoryQueries::chartAt(int position, QDate day)
{
    if (!m_catalogue.catchUp().isEmpty())
        return {};
    // Numbered and ordered as a scan leaves its table: sorted by transponder.
    ChannelTableModel table;
    // No run by that day gives run 0, then no rows, and so an empty chart.
    const QList<ChannelRow> rows = chartOfRun(position, runOfDay(position, day));
    table.reserve(int(rows.size()));
    for (const ChannelRow& row : rows)
        table.appendRow(row);
    table.sortByColumn(ChannelTableModel::TransponderColumn);
    return rowsOf(table);
}

QList<ChannelRow> HistoryQueries::changesBetween(int position, QDate first, QDate second)
{
    // The later chart is the scan, the earlier one its base, read back as a base gives its rows.
    ChannelTableModel table;
    for (const ChannelRow& row : chartAt(position, second))
        table.appendRow(row);
    QList<ChannelRow> old = chartAt(position, first);
    // The reading or the table may have put pictures in these rows; the base side of the
    // comparison goes without them.
    for (ChannelRow& row : old)
        row.pictures = {};
    // Works on the table in place, so the result is the later chart with its differences marked;
    // swapping the days turns the direction of the changes round.
    compareWithBase(table, old);
    return rowsOf(table);
}

qint64 HistoryQueries::runOfDay(int position, QDate day) const
{
    QSqlQuery query(m_connection.db());
    query.setForwardOnly(true);
    // The bound is the local start of the next day: for 5 March a run at 23:59 counts and one at
    // 00:00 on the 6th does not. Taking startOfDay() of the next date, not adding 24 hours, keeps
    // this right when the clocks change. Of runs with the same time the higher id wins.
    query.prepare(u"SELECT id FROM runs WHERE position = ? AND at < ? ORDER BY at DESC, id DESC LIMIT 1"_s);
    query.addBindValue(position);
    query.addBindValue(day.addDays(1).startOfDay().toMSecsSinceEpoch());
    if (!query.exec() || !query.next())
        return 0;
    return query.value(0).toLongLong();
}

QList<ChannelRow> HistoryQueries::chartOfRun(int position, qint64 run) const
{
    QList<ChannelRow> rows;
    if (run == 0)
        return rows;
    QSqlQuery query(m_connection.db());
    query.setForwardOnly(true);
    const ChannelColumns columns(m_catalogue);
    // An interval covers its first run but not its end run: with first_run 3 and end_run 7 the
    // channel is in the charts of runs 3 to 6. A NULL end_run is a channel still there. The run is
    // bound twice, once for each bound, and the catalogue must already be caught up, as chartAt
    // does.
    query.prepare(u"SELECT %1 FROM intervals WHERE position = ?"
                  " AND first_run <= ? AND (end_run IS NULL OR end_run > ?) ORDER BY seq"_s.arg(columns.select()));
    query.addBindValue(position);
    query.addBindValue(run);
    query.addBindValue(run);
    if (!query.exec())
        return rows;
    while (query.next())
        rows.append(columns.row(query, 0));
    return rows;
}

} // namespace veltro::history
