#pragma once

#include "table/ChannelRow.h"

#include <QList>

#include <vector>

namespace veltro {

// How the rows of a fresh chart pair off with the rows of an earlier one, channel by channel.
//
// A row of each side is the same channel when their loose keys (the transponder up to its fifth
// ":", then the name) are equal. Rows pair off one to one within each key, in order (the first
// fresh row with the first earlier row, and so on). An earlier row holds each text as its base
// stored it when that was cut to its field: a fresh row that finds none is asked again in that
// form. Of the rows left over, a fresh one and an earlier one whose name, audio and video are
// equal are one moved channel; within each name, audio and video they too pair off in order.
// What is left after that is new (fresh side) or gone (earlier side). Linear in the rows.
struct RowPairing
{
    static constexpr qsizetype None = -1;

    // Per fresh row: the earlier row it is, or None for a new channel.
    std::vector<qsizetype> earlierOf;
    // Per fresh row: true when it pairs with its earlier row by a move.
    std::vector<bool> moved;
    // The earlier rows no fresh row is, in their order.
    QList<qsizetype> gone;
    qsizetype unchanged = 0; // fresh rows paired by their key
};

RowPairing pairRows(const QList<ChannelRow>& fresh, const QList<ChannelRow>& earlier);

} // namespace veltro
