#include "history/EventReader.h"

#include "history/ChannelColumns.h"
#include "history/Intervals.h"

#include <QSqlQuery>

#include <algorithm>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace veltro::history {

namespace {

qint64 startOf(QDate day)
{
    return day.startOfDay().toMSecsSinceEpoch();
}

// The runs of the days asked for, in id order, so that an interval's run is found by halving.
struct Runs
{
    std::vector<qint64> ids;
    QList<QDateTime> times;

    // The place of a run among them; -1 for a run outside the days.
    qsizetype indexOf(qint64 run) const
    {
        const auto found = std::lower_bound(ids.cbegin(), ids.cend(), run);
        return found == ids.cend() || *found != run ? -1 : qsizetype(found - ids.cbegin());
    }
};

// Events of one query in its order, by run and then by the channel's place on the chart, as the
// indexes hold them; with each the key the merge orders by.
struct EventList
{
    struct Key
    {
        qsizetype run;
        int kind; // appeared 0, gone 1, moved 2: a run's order
        auto operator<=>(const Key&) const = default;
    };
    std::vector<Key> keys;
    QList<HistoryEvent> events;

    HistoryEvent& add(const Runs& runs, qsizetype run, EventKind kind)
    {
        keys.push_back({run, kind == EventKind::Appeared ? 0 : kind == EventKind::Gone ? 1 : 2});
        HistoryEvent& event = events.emplace_back();
        event.at = runs.times.at(run);
        event.kind = kind;
        return event;
    }
};

Runs runsBetween(QSqlQuery& query, int position, QDate since, QDate until)
{
    Runs runs;
    query.prepare(u"SELECT id, at FROM runs WHERE position = ? AND at >= ? AND at < ? ORDER BY id"_s);
    query.addBindValue(position);
    query.addBindValue(since.isValid() ? startOf(since) : std::numeric_limits<qint64>::min());
    query.addBindValue(until.isValid() ? startOf(until.addDays(1)) : std::numeric_limits<qint64>::max());
    if (!query.exec())
        return runs;
    while (query.next()) {
        runs.ids.push_back(query.value(0).toLongLong());
        runs.times.append(QDateTime::fromMSecsSinceEpoch(query.value(1).toLongLong()));
    }
    return runs;
}

// What appeared and what moved: the intervals the runs opened with an event.
EventList begun(QSqlQuery& query, int position, const Runs& runs, const HistoryCatalogue& catalogue)
{
    EventList list;
    const ChannelColumns columns(catalogue);
    // The run and the origin come in one column too; an origin is below 4.
    query.prepare(u"SELECT first_run * 4 + origin, %1, came_from FROM intervals"
                  " WHERE position = ? AND first_run BETWEEN ? AND ? AND origin IN (?, ?)"
                  " ORDER BY first_run, origin, seq"_s.arg(columns.select()));
    for (const QVariant& value : {QVariant(position), QVariant(runs.ids.front()), QVariant(runs.ids.back()),
                                  QVariant(int(Appeared)), QVariant(int(MovedHere))})
        query.addBindValue(value);
    if (!query.exec())
        return list;
    while (query.next()) {
        const qint64 runAndOrigin = query.value(0).toLongLong();
        const qsizetype run = runs.indexOf(runAndOrigin >> 2);
        if (run < 0)
            continue;
        const bool moved = (runAndOrigin & 3) == MovedHere;
        HistoryEvent& event = list.add(runs, run, moved ? EventKind::Moved : EventKind::Appeared);
        event.row = columns.row(query, 1);
        if (moved)
            event.fromTransponder = catalogue.text(query.value(1 + columns.count()).toLongLong());
    }
    return list;
}

// What went: the intervals the runs ended so.
EventList gone(QSqlQuery& query, int position, const Runs& runs, const HistoryCatalogue& catalogue)
{
    EventList list;
    const ChannelColumns columns(catalogue);
    query.prepare(
        u"SELECT end_run, %1 FROM intervals"
        " WHERE position = ? AND end_run BETWEEN ? AND ? AND ended = ? ORDER BY end_run, seq"_s.arg(columns.select()));
    for (const QVariant& value :
         {QVariant(position), QVariant(runs.ids.front()), QVariant(runs.ids.back()), QVariant(int(Gone))})
        query.addBindValue(value);
    if (!query.exec())
        return list;
    while (query.next()) {
        const qsizetype run = runs.indexOf(query.value(0).toLongLong());
        if (run >= 0)
            list.add(runs, run, EventKind::Gone).row = columns.row(query, 1);
    }
    return list;
}

// The two lists in one, a run showing what appeared, then what went, then what moved. Within a
// kind each list's order holds, so the merge looks at the run and the kind alone.
QList<HistoryEvent> merged(EventList& a, EventList& b)
{
    QList<HistoryEvent> events;
    events.reserve(a.events.size() + b.events.size());
    std::size_t i = 0;
    std::size_t k = 0;
    while (i < a.keys.size() || k < b.keys.size()) {
        if (k == b.keys.size() || (i < a.keys.size() && a.keys[i] < b.keys[k]))
            events.append(std::move(a.events[qsizetype(i++)]));
        else
            events.append(std::move(b.events[qsizetype(k++)]));
    }
    return events;
}

} // namespace

QList<HistoryEvent> readEvents(const StoreConnection& connection, const HistoryCatalogue& catalogue, int position,
                               QDate since, QDate until)
{
    QSqlQuery query(connection.db());
    query.setForwardOnly(true);
    const Runs runs = runsBetween(query, position, since, until);
    if (runs.ids.empty())
        return {};
    EventList begunEvents = begun(query, position, runs, catalogue);
    EventList goneEvents = gone(query, position, runs, catalogue);
    return merged(begunEvents, goneEvents);
}

} // namespace veltro::history
