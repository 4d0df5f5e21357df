#pragma once

#include "table/ChannelRow.h"
#include "watch/ChangeReport.h"

#include <QList>

namespace veltro {

// The changed channels of a report as rows of the channel table, as a comparison marks them:
// new ones "+" with the remark "Появился", gone ones "-" with "Ушел", and moved ones ">" with
// the transponder they were on. New, then moved, then gone, each in the report's order, and
// numbered from 1 in that order.
QList<ChannelRow> changeRows(const ChangeReport& report);

} // namespace veltro
