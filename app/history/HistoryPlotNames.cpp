/*
 * Gives each line its legend name and its colour, which both ways of drawing the plot read; a
 * value outside the enum gets an empty name and an invalid colour.
 */
#include "app/history/HistoryPlot.h"

#include <QColor>

namespace veltro {

QString HistoryPlot::lineName(Line line)
{
    switch (line) {
    case Line::All:
        return tr("Все каналы");
    case Line::InLanguages:
        return tr("На ваших языках");
    case Line::FreeToAir:
        return tr("Открытые");
    }
    return QString();
}

QColor HistoryPlot::lineColour(Line line)
{
    switch (line) {
    case Line::All:
        return QColor(0x1f, 0x5a, 0xa8);
    case Line::InLanguages:
        return QColor(0xd0, 0x6a, 0x10);
    case Line::FreeToAir:
        return QColor(0x2e, 0x9a, 0x1c);
    }
    return QColor();
}

} // namespace veltro
