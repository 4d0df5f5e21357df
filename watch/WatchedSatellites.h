#pragma once

#include "scan/SatelliteTable.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace veltro {

// The satellites of the list that have a base in the files folder (which ends in '/'), in
// the order of the list: what a check looks at when nobody picks.
QList<Satellite> satellitesWithBase(const QString& programFolder);

// The satellite of the list at a chart position (13 for "Hot Bird 13.0°E"); none for a
// position the list does not have.
std::optional<Satellite> satelliteAtPosition(int position);

// The chart page of a satellite: the site's base address + "/charts?position=" + its position.
QUrl chartAddressOf(const QUrl& chartSite, const Satellite& satellite);

} // namespace veltro
