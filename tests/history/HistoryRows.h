/*
 * Builds channel rows, charts and whole run records from short texts, and turns a history's events
 * back into short lines to compare. A run takes its rows from a chart, which splits its text at
 * spaces and hands each piece to be split at "@". Runs and outlines count days from the same
 * start, so events of the run for day 2 begin with "2".
 */
#pragma once

#include "history/HistoryStore.h"
#include "table/ChannelRow.h"

#include <QList>
#include <QString>
#include <QStringList>

// Charts written short for the history's tests.
namespace historytest {

using namespace Qt::StringLiterals;

// "name@transponder", "name@transponder@audio": video "V", free to air.
inline veltro::ChannelRow row(const QString& text)
{
    QStringList fields = text.split(u'@');
    // Defaults go in by position, so audio can't be given without a transponder: "A" becomes A,
    // T1, rus.
    if (fields.size() < 2)
        fields.append(u"T1"_s);
    if (fields.size() < 3)
        fields.append(u"rus"_s);
    veltro::ChannelRow result;
    // The text has the name first, the cells have the transponder first.
    result.cells = {QString(), fields[1], fields[0], fields[2], u"V"_s, veltro::FreeToAirCoding};
    return result;
}

inline QList<veltro::ChannelRow> chart(const QString& rows)
{
    QList<veltro::ChannelRow> result;
    // Skipping empty parts makes "" a chart without rows, not one nameless row.
    for (const QString& text : rows.split(u' ', Qt::SkipEmptyParts))
        result.append(row(text));
    return result;
}

inline const QDateTime FirstDay{QDate(2026, 1, 1), QTime(9, 0)};

inline veltro::history::RunRecord run(int day, const QString& rows, const QStringList& languages = {u"rus"_s})
{
    veltro::history::RunRecord record;
    record.position = 13;
    record.satelliteName = u"Hot Bird 13.0°E"_s;
    record.source = veltro::history::RunSource::Check;
    record.rows = chart(rows);
    record.counts.at = FirstDay.addDays(day);
    // Made up from the row count: "A B" gives 4, 2 and 2, whatever the languages.
    record.counts.allChannels = int(record.rows.size()) * 2;
    record.counts.inLanguages = int(record.rows.size());
    record.counts.freeToAir = int(record.rows.size());
    record.counts.languages = languages;
    return record;
}

// "day sign name@transponder": "+" new, "-" gone, ">" moved ("> name@old>new").
inline QStringList outline(const QList<veltro::history::HistoryEvent>& events)
{
    QStringList lines;
    for (const veltro::history::HistoryEvent& event : events) {
        const int day = int(FirstDay.date().daysTo(event.at.date()));
        const QString name = event.row.cell(veltro::NameCell);
        const QString transponder = event.row.cell(veltro::TransponderCell);
        switch (event.kind) {
        case veltro::history::EventKind::Appeared:
            lines.append(u"%1 + %2@%3"_s.arg(day).arg(name, transponder));
            break;
        case veltro::history::EventKind::Gone:
            // Audio is added here alone, telling apart rows of one name and transponder.
            lines.append(u"%1 - %2@%3@%4"_s.arg(day).arg(name, transponder, event.row.cell(veltro::AudioCell)));
            break;
        case veltro::history::EventKind::Moved:
            lines.append(u"%1 > %2@%3>%4"_s.arg(day).arg(name, event.fromTransponder, transponder));
            break;
        }
    }
    return lines;
}

} // namespace historytest
