/*
 * Builds channel rows from their index alone, so the same index gives the same texts on every
 * call, and the old and scanned lists differ only where a name is altered on purpose.
 */
#include "ComparedTables.h"

using namespace Qt::StringLiterals;

namespace veltro::bench {

ChannelRow channel(int i)
{
    // Channel 45 falls on 45 / 20 = 2, so its text starts with 10702.
    const int transponder = i / 20;
    ChannelRow row;
    row.cells = {
        QString::number(i + 1),
        u"%1:H:DVB-S2:8PSK:27500:3/4:%2:x:Provider"_s.arg(10700 + transponder).arg(transponder % 7),
        u"Канал номер %1"_s.arg(i),
        u"rus:eng"_s,
        u"MPEG-4 HD"_s,
        i % 3 == 0 ? u"идет открыто"_s : u"Irdeto:Conax"_s,
    };
    row.pictures[NameCell] = CellPicture::Television;
    return row;
}

QList<ChannelRow> oldRowsFor(int rows)
{
    QList<ChannelRow> old;
    old.reserve(rows);
    for (int i = 0; i < rows; ++i) {
        ChannelRow row = channel(i);
        // Of 25 rows, 0, 10 and 20 are renamed; their transponder texts stay equal.
        if (i % 10 == 0)
            row.cells[NameCell] += u" (old)"_s;
        old.append(row);
    }
    return old;
}

QList<ChannelRow> scannedRowsFor(int rows)
{
    QList<ChannelRow> scanned;
    scanned.reserve(rows);
    for (int i = 0; i < rows; ++i)
        scanned.append(channel(i));
    return scanned;
}

} // namespace veltro::bench
