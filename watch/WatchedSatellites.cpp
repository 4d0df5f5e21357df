/*
 * Three linear lookups over the shared satellite table, which select entries by base file on disk
 * or by chart position and treat a negative position as no match in the first two.
 */
#include "watch/WatchedSatellites.h"

#include "bases/BaseFile.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace veltro {

QList<Satellite> satellitesWithBase(const QString& programFolder)
{
    QList<Satellite> satellites;
    for (const Satellite& satellite : satelliteTable()) {
        // isFile() also rejects a folder that has the base's name.
        if (satellite.position >= 0 && QFileInfo(basePath(programFolder, satellite.name)).isFile())
            satellites.append(satellite);
    }
    return satellites;
}

std::optional<Satellite> satelliteAtPosition(int position)
{
    for (const Satellite& satellite : satelliteTable()) {
        // Without the sign test, asking for -1 could return an entry whose position is -1.
        if (satellite.position >= 0 && satellite.position == position)
            return satellite;
    }
    return std::nullopt;
}

QUrl chartAddressOf(const QUrl& chartSite, const Satellite& satellite)
{
    // chartAddress takes a table index, so the position is searched for again here; no match gives
    // an empty QUrl.
    for (int index = 0; index < SatelliteCount; ++index) {
        if (satelliteTable()[std::size_t(index)].position == satellite.position)
            return chartAddress(chartSite, index);
    }
    return {};
}

} // namespace veltro
