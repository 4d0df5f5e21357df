#pragma once

#include "receivers/ReceiverExport.h"
#include "receivers/ReceiverFormat.h"
#include "receivers/SatelliteChannels.h"

#include <QList>
#include <QString>

namespace veltro {

// One list of several satellites' channels, satellite after satellite in the order given, each
// with its own position (and SAT>IP source):
// - Enigma2: one lamedb holding every satellite's transponders and services, a bouquet per
//   satellite, and its bouquets.tv line, one a line;
// - VDR, SAT>IP, dvbv5: each satellite's channels after the last one's, in one file;
// - JSON: for one satellite what jsonExport() writes; for several, an array of those objects.
// The counts of written and left-out rows are those of all the satellites.
ReceiverExport exportSatellites(ReceiverFormat format, const QList<SatelliteChannels>& satellites,
                                const QString& satIpServer = {});

} // namespace veltro
