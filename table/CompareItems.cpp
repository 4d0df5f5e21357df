#include "table/CompareItems.h"

#include <QStringView>

namespace veltro {

int CompareItems(const ChannelRow& a, const ChannelRow& b, int sortCell)
{
    // Views, not copies: the sort calls this n log n times.
    const auto cellView = [sortCell](const ChannelRow& row) {
        return sortCell >= 0 && sortCell < row.cells.size() ? QStringView(row.cells.at(sortCell)) : QStringView();
    };
    return CompareCellTexts(cellView(a), cellView(b));
}

int CompareCellTexts(QStringView a, QStringView b)
{
    // The rows of one transponder share its text: no need to look at the characters.
    if (a.data() == b.data() && a.size() == b.size())
        return 0;
    // Case-sensitive QStringView comparison is ordinal by UTF-16 code unit, with no locale.
    const int order = a.compare(b, Qt::CaseSensitive);
    return (order > 0) - (order < 0);
}

} // namespace veltro
