/*
 * Answers the history questions from a map keyed by satellite position. A test fills it through
 * add(), with satellites put together from historyChannel() and historyEvent() or generated by
 * dailyHistory(). The event list must already be in time order, because nothing here sorts it and
 * events() finds its days by binary search; changesBetween() builds its rows on that same search.
 */
#pragma once

// A channel history held in memory, for the history window's tests and benchmark: satellites
// with their runs and events as given, or a daily history made up to a size.

#include "app/history/HistorySource.h"
#include "bases/Comparison.h"

#include <QMap>

#include <algorithm>
#include <cmath>

namespace veltro::test {

using namespace Qt::StringLiterals;

struct FakeSatelliteHistory
{
    history::SatelliteSpan span;
    QList<history::RunCounts> counts;    // oldest first
    QList<history::HistoryEvent> events; // in time order
};

class FakeHistorySource : public HistorySource
{
public:
    void add(FakeSatelliteHistory satellite)
    {
        // The span's run fields are derived from the counts and overwrite what the caller set;
        // without counts the caller's values stay.
        if (!satellite.counts.isEmpty()) {
            satellite.span.firstRun = satellite.counts.first().at;
            satellite.span.lastRun = satellite.counts.last().at;
            satellite.span.runs = int(satellite.counts.size());
        }
        // A second satellite at the same position replaces the first.
        m_satellites.insert(satellite.span.position, std::move(satellite));
    }

    QList<history::SatelliteSpan> satellites() const override
    {
        // The map iterates by key, so satellites come out by ascending position, whatever order
        // they were added in.
        QList<history::SatelliteSpan> result;
        for (const FakeSatelliteHistory& satellite : m_satellites)
            result.append(satellite.span);
        return result;
    }

    // An unknown position yields an empty list, from a default-made satellite.
    QList<history::RunCounts> counts(int position) const override { return m_satellites.value(position).counts; }

    QList<history::HistoryEvent> events(int position, QDate since, QDate until) const override
    {
        ++eventQuestions;
        const QList<history::HistoryEvent> all = m_satellites.value(position).events;
        // In time order: the days asked for are one run of the list.
        const auto first =
            since.isNull()
                ? all.cbegin()
                : std::lower_bound(all.cbegin(), all.cend(), since,
                                   [](const history::HistoryEvent& event, QDate day) { return event.at.date() < day; });
        // Both end days are included: with events on days 10, 11, 11 and 12, asking for 11 to 11
        // gives two. Searching from `first` onwards makes an `until` before `since` give an empty
        // list rather than a reversed range.
        const auto last =
            until.isNull()
                ? all.cend()
                : std::upper_bound(first, all.cend(), until,
                                   [](QDate day, const history::HistoryEvent& event) { return day < event.at.date(); });
        return QList<history::HistoryEvent>(first, last);
    }

    // As Compare marks the chart of `second` against that of `first`: what appeared after the
    // first day up to the second "+", what went "-", a move both.
    QList<ChannelRow> changesBetween(int position, QDate first, QDate second) const override
    {
        QList<ChannelRow> rows;
        // The first day's own events are left out, as its chart already shows them: days 10 and 12
        // compare through the events of 11 and 12.
        for (const history::HistoryEvent& event : events(position, first.addDays(1), second)) {
            ChannelRow row = event.row;
            const bool gone = event.kind == history::EventKind::Gone;
            row.mark = gone ? u"-"_s : u"+"_s;
            row.cells.append(gone ? goneRemark() : appearedRemark());
            rows.append(row);
            // The "+" row with the new transponder is already stored as a copy, so the same row
            // can be turned into the "-" row for the old one. Its remark is replaced, not
            // appended, because the copy already carries one.
            if (event.kind == history::EventKind::Moved) {
                row.mark = u"-"_s;
                row.cells[TransponderCell] = event.fromTransponder;
                row.cells[RemarkCell] = goneRemark();
                rows.append(row);
            }
        }
        // Numbered last, since a move makes two rows: one gone and one moved channel give 1 to 3.
        for (qsizetype i = 0; i < rows.size(); ++i)
            rows[i].cells[NumberCell] = QString::number(i + 1);
        return rows;
    }

    // Counts calls of events(), including the one made inside each changesBetween(). It is mutable
    // because those methods are const.
    mutable int eventQuestions = 0;

private:
    QMap<int, FakeSatelliteHistory> m_satellites;
};

inline ChannelRow historyChannel(const QString& name, const QString& transponder, const QString& audio = u"rus"_s,
                                 bool freeToAir = true)
{
    ChannelRow row;
    // The number stays empty and the remark is missing; changesBetween() fills in the first and
    // appends the second.
    row.cells = {QString(), transponder, name, audio, u"MPEG-4"_s, freeToAir ? FreeToAirCoding : u"Irdeto"_s};
    row.pictures[NameCell] = CellPicture::Television;
    row.pictures[CodingCell] = freeToAir ? CellPicture::FreeToAir : CellPicture::Encrypted;
    return row;
}

inline history::HistoryEvent historyEvent(QDate day, history::EventKind kind, const ChannelRow& row,
                                          const QString& fromTransponder = QString())
{
    // Seven o'clock is also the time of dailyHistory()'s runs, so an event carries the same time
    // as that day's run.
    return history::HistoryEvent{QDateTime(day, QTime(7, 0)), kind, row, fromTransponder};
}

// A daily history of `days` runs from `start`, with about `eventCount` events spread over it;
// the counts wander as the events would make them.
inline FakeSatelliteHistory dailyHistory(int position, const QString& name, QDate start, int days, int eventCount)
{
    static const QStringList names = {u"Спорт"_s, u"Новости"_s, u"Кино"_s,   u"Музыка"_s,  u"Ёлка"_s,
                                      u"Sport"_s, u"News"_s,    u"Movies"_s, u"Детский"_s, u"Мир"_s};
    FakeSatelliteHistory satellite;
    satellite.span.position = position;
    satellite.span.satelliteName = name;
    int made = 0;
    for (int day = 0; day < days; ++day) {
        const QDate date = start.addDays(day);
        // A running total spreads the remainder and ends exactly at eventCount: 10 events over 4
        // days give targets 2, 5, 7 and 10. The 64-bit product avoids overflow in long histories.
        const int target = int(qint64(eventCount) * (day + 1) / days);
        for (; made < target; ++made) {
            const auto kind = history::EventKind(made % 3);
            // Frequencies run from 10700 to 11660, so a moved channel's old 11900 never equals its
            // new one.
            const QString transponder =
                u"%1 %2:27500:3/4:DVB-S2:8PSK"_s.arg(10700 + (made % 97) * 10).arg(made % 2 ? u"H"_s : u"V"_s);
            const ChannelRow row = historyChannel(u"%1 %2"_s.arg(names.at(made % names.size())).arg(made), transponder,
                                                  made % 4 ? u"rus"_s : u"ukr:eng"_s, made % 5 == 0);
            satellite.events.append(historyEvent(
                date, kind, row, kind == history::EventKind::Moved ? u"11900 V:27500:3/4:DVB-S2:8PSK"_s : QString()));
        }
        // The period divides the day inside a sine in radians, so a full wave takes about 6.28
        // times as long: some 377 days for 60. Day 0 starts at the plain base values.
        const auto wave = [day](double period, double height) { return int(height * std::sin(day / period)); };
        satellite.counts.append(history::RunCounts{QDateTime(date, QTime(7, 0)),
                                                   3000 + day / 3 + wave(60, 250),
                                                   400 + day / 20 + wave(45, 60),
                                                   150 + wave(30, 20),
                                                   {u"rus"_s, u"ukr"_s}});
    }
    return satellite;
}

} // namespace veltro::test
