#include "scan/SatelliteTable.h"

#include <QCoreApplication>

namespace veltro {

using namespace Qt::StringLiterals;

namespace {

// The placeholder is no satellite: it is worded in the window's language, the names are not.
const char* const PlaceholderName = QT_TRANSLATE_NOOP("SatelliteTable", "Выберите спутник");

QString placeholderName()
{
    return QString::fromUtf8(PlaceholderName);
}

} // namespace

const std::array<Satellite, SatelliteCount>& satelliteTable()
{
    // The positions are the chart site's own identifiers and follow no rule from the
    // names (4.8°E is 5 but 31.5°E is 31); western positions count down from 360.
    static const std::array<Satellite, SatelliteCount> table = {{
        {placeholderName(), -1},         {u"Amos 4.0°W"_s, 356},        {u"Thor 6 0.8°W"_s, 359},
        {u"Astra 4A 4.8°E"_s, 5},        {u"Eurobird 9A 9.0E"_s, 9},    {u"Hot Bird 13.0°E"_s, 13},
        {u"Astra 1G 31.5°E"_s, 31},      {u"Eutelsat W4W7 36°E"_s, 36}, {u"Hellas Sat 2 39°E"_s, 39},
        {u"Express AM1 40.0E"_s, 40},    {u"Yamal 202 49.0°E"_s, 49},   {u"Express AM22 53°E"_s, 53},
        {u"Bonum1 56°E"_s, 56},          {u"Intelsat 904 60°E"_s, 60},  {u"ABS 1 75.0°E"_s, 75},
        {u"Exspress DM1 80°E"_s, 80},    {u"Intelsat 15 85.2°E"_s, 85}, {u"Yamal 201 90°E"_s, 90},
        {u"Exspress AM33 96.5°E"_s, 96},
    }};
    return table;
}

QString shownName(const Satellite& satellite)
{
    return satellite.position < 0 ? QCoreApplication::translate("SatelliteTable", PlaceholderName) : satellite.name;
}

QUrl chartAddress(const QUrl& chartSite, int index)
{
    if (index < 0 || index >= SatelliteCount || satelliteTable()[std::size_t(index)].position < 0)
        return {};
    const int position = satelliteTable()[std::size_t(index)].position;
    return QUrl(chartSite.toString() + u"/charts?position="_s + QString::number(position));
}

} // namespace veltro
