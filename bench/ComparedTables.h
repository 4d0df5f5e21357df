#pragma once

#include "table/ChannelRow.h"

#include <QList>

// The tables the comparison benchmarks work on, shared by every benchmark held against them.
namespace veltro::bench {

// A channel row as a scan of a large satellite gives it: nine-part transponder texts shared
// by twenty channels each, Cyrillic names.
ChannelRow channel(int i);

// A fresh scan against its base: one channel in ten changed its name, so both passes find
// work to do. The base's rows:
QList<ChannelRow> oldRowsFor(int rows);

// The scanned table, refilled before every comparison from rows that share their texts with
// this list: refilling then frees and allocates little, so the allocator's deferred work on
// a hundred thousand freed strings does not land in the comparison's time.
QList<ChannelRow> scannedRowsFor(int rows);

} // namespace veltro::bench
