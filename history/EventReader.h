#pragma once

#include "history/HistoryCatalogue.h"
#include "history/HistoryTypes.h"
#include "history/StoreConnection.h"

#include <QDate>
#include <QList>

namespace veltro::history {

// The events of a satellite from `since` to `until`, both days included (a null date leaves that
// end open), in time order; at each run new, gone and moved in that order. Empty when the file
// cannot be read.
QList<HistoryEvent> readEvents(const StoreConnection& connection, const HistoryCatalogue& catalogue, int position,
                               QDate since, QDate until);

} // namespace veltro::history
