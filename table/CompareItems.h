#pragma once

#include "table/ChannelRow.h"

namespace veltro {

// Ordinal comparison of cell sortCell of two rows, UTF-16 code unit by code unit, no locale:
// -1 when a goes first, 1 when b goes first, 0 when equal. A missing cell counts as empty.
int CompareItems(const ChannelRow& a, const ChannelRow& b, int sortCell);
// The same order of two cell texts, for a sort that takes each row's cell once.
int CompareCellTexts(QStringView a, QStringView b);

} // namespace veltro
