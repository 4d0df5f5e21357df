#include "table/CompareItems.h"

#include <QStringView>

namespace veltro {

int CompareItems(const ChannelRow& a, const ChannelRow& b, int sortCell)
{
    return CompareCellTexts(a.cellView(sortCell), b.cellView(sortCell));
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
