#pragma once

#include "table/ChannelRow.h"

#include <QList>
#include <QString>

#include <optional>

namespace veltro {

// A satellite's stored base as a report needs it: its rows in file order and the date it
// was saved on ("DD.MM.YYYY", as a comparison names it).
struct StoredBase
{
    QList<ChannelRow> rows;
    QString saveDate;
};

// A channel found on another transponder: its row in the base and its row in the scan.
struct MovedChannel
{
    ChannelRow before; // from the base
    ChannelRow after;  // from the scan
};

// What changed on one satellite since its base was saved.
//
// A scanned row and a base row are the same channel when their loose keys (bases/Comparison:
// the transponder up to its fifth ":", then the name) are equal. Rows pair off one to one
// within each key, in order (the first scanned row with the first base row, and so on); the
// scanned rows left over are new, the base rows left over are gone. A new row and a gone row
// whose name, audio and video are equal are then one moved channel instead (their transponders
// differ, or they would have paired off as the same channel); within each name, audio and video
// they too pair off in order. Every list keeps the order of its side: new and moved in scan
// order, gone in file order.
struct ChangeReport
{
    bool hasBase = false;       // false: no base to compare with; every scanned row is new
    QString baseDate;           // the base's save date; empty without a base or records
    QList<ChannelRow> appeared; // new channels, as scanned
    QList<ChannelRow> gone;     // channels of the base the scan no longer has, as stored
    QList<MovedChannel> moved;
    qsizetype unchanged = 0; // scanned rows that paired off with a base row

    bool hasChanges() const { return !appeared.isEmpty() || !gone.isEmpty() || !moved.isEmpty(); }
};

// The report of a fresh scan's rows against a base (none: no base). Linear in the rows.
ChangeReport makeChangeReport(const QList<ChannelRow>& scanned, const std::optional<StoredBase>& base);

} // namespace veltro
