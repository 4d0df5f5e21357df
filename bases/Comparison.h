#pragma once

#include "table/ChannelRow.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace veltro {

class ChannelTableModel;

// The beginning of a transponder text up to and including its fifth ":", or the whole text
// when it holds fewer. The parts after the fifth ":" may change from chart to chart without
// the channel having moved.
QString TranspKey(QStringView transponder);

// Pass 1 matches rows by the loose key (TranspKey of the transponder, then the name), pass 2
// by the full key (the whole transponder, then the name); nothing stands between the two.
QString looseKey(const ChannelRow& row);
QString fullKey(const ChannelRow& row);

// The remark cells of new and gone rows, in the window's language: the remark is shown, never
// saved or exported.
QString appearedRemark();
QString goneRemark();

// Marks the differences between the table and the old rows of a base, and returns how many
// it found. Pass 1: a table row that no old row matches by the loose key is marked "+" and
// gets one more cell "Появился". Pass 2: an old row that no table row matches by the full
// key is appended as gone (mark "-", its number = its new position + 1, one more cell "Ушел");
// a gone row counts as a table row for the old rows after it, so old rows that share a full
// key give one gone row. Matching is many-to-many: rows are not paired off.
int compareWithBase(ChannelTableModel& table, const QList<ChannelRow>& oldRows);

} // namespace veltro
