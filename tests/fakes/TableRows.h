#pragma once

#include "table/ChannelTableModel.h"

#include <QStringList>

namespace veltro::test {

// Every row of the table as its mark, then its cells, "|"-joined: one comparison shows a
// whole table.
inline QStringList markedRows(const ChannelTableModel& table)
{
    QStringList rows;
    for (int i = 0; i < table.count(); ++i)
        rows.append(table.mark(i) + u'|' + table.row(i).cells.join(u'|'));
    return rows;
}

} // namespace veltro::test
