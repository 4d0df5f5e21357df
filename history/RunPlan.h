#pragma once

#include "history/Intervals.h"
#include "table/ChannelRow.h"

#include <QList>
#include <QString>

#include <vector>

namespace veltro::history {

// A satellite's chart as its last run left it: its open intervals, in the order they pair off.
struct OpenChart
{
    QList<ChannelRow> rows;
    std::vector<qint64> ids;
    std::vector<qint64> seqs;
    QString languages;
    bool hasRun = false;
};

// What a run does to the intervals of the chart before it: those it opens, those that go on,
// those it closes.
struct RunPlan
{
    // An interval the run opens for one of its rows.
    struct Opened
    {
        qsizetype row;
        qint64 id;
        qint64 seq;
        Origin origin;
        qsizetype earlier; // the row of the chart before that it follows; RowPairing::None when none
    };
    // The interval each row of the run is in, opened by it or going on.
    struct Kept
    {
        qint64 seq;
        qint64 id;
        qsizetype row;
    };

    std::vector<Opened> opened;
    std::vector<Kept> kept;
    std::vector<qint64> superseded; // followed by an interval the run opens
    std::vector<qint64> ended;      // channels the run no longer has
    Ending ending = Gone;           // how the latter end
};

// Pairs a run's rows with the chart before it and plans what becomes of each. `view` says that
// the two show the same channels (a language choice alike), so that what changed is an event.
// Intervals the run opens are numbered from `nextId` and placed from `nextSeq`, both moved on.
RunPlan planRun(const QList<ChannelRow>& rows, const OpenChart& before, bool view, qint64& nextSeq, qint64& nextId);

// The chart the run leaves, as a cold start would read it back: its open intervals by their
// place. Pairing and comparing read only the kept cells, so the run's own rows stand for the
// stored ones.
OpenChart chartAfter(RunPlan& plan, const QList<ChannelRow>& rows, const QString& languages);

} // namespace veltro::history
