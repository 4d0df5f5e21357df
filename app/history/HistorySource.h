#pragma once

#include "history/HistoryTypes.h"
#include "table/ChannelRow.h"

#include <QDate>
#include <QList>

namespace veltro {

// What the history window asks of the channel history, in the history's own answers. The window
// calls it on its own thread, one question per turn of the event loop, so that a question that
// takes a while holds the window up only for its own length; the answers are copies it keeps.
// A history that cannot answer (no database, a damaged file) answers with empty lists.
class HistorySource
{
public:
    virtual ~HistorySource() = default;

    // The satellites that have history, by position.
    virtual QList<history::SatelliteSpan> satellites() const = 0;
    // Every run of a satellite, oldest first.
    virtual QList<history::RunCounts> counts(int position) const = 0;
    // The events from `since` to `until`, both days included, in time order; a null date leaves
    // that end open.
    virtual QList<history::HistoryEvent> events(int position, QDate since, QDate until) const = 0;
    // The channel table that Compare gives for the chart of `second` against that of `first`.
    virtual QList<ChannelRow> changesBetween(int position, QDate first, QDate second) const = 0;
};

} // namespace veltro
