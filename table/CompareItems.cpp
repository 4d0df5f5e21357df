#include "table/CompareItems.h"

#include <QStringView>

namespace veltro {

int CompareItems(const ChannelRow& a, const ChannelRow& b, int sortCell)
{
    // Views, not copies: the sort calls this n log n times.
    const auto cellView = [sortCell](const ChannelRow& row) {
        return sortCell >= 0 && sortCell < row.cells.size() ? QStringView(row.cells.at(sortCell)) : QStringView();
    };
    // Case-sensitive QStringView comparison is ordinal by UTF-16 code unit, with no locale.
    const int order = cellView(a).compare(cellView(b), Qt::CaseSensitive);
    return (order > 0) - (order < 0);
}

} // namespace veltro
