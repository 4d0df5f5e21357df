#pragma once

#include "app/cli/ScanRequest.h"
#include "receivers/ReceiverExport.h"
#include "receivers/SatelliteChannels.h"

#include <QList>
#include <QString>
#include <QTextStream>

namespace veltro {

// The list of the satellites scanned in the plan's format: the export file's lines (CSV, every
// row written) or a receiver's list (see exportSatellites), each satellite with its SAT>IP input.
ReceiverExport scanList(const ScanPlan& plan, const QList<SatelliteChannels>& satellites);

// Writes the list whole or not at all: to out, to the plan's file, or, for Enigma2, into its
// folder, with the bouquets.tv lines on out. The problem, worded for the user, or nothing.
QString writeScanList(const ScanPlan& plan, const ReceiverExport& list, QTextStream& out);

// "Не записано каналов: 3 (нет SID, TSID или ONID: 3)" for the error output; empty when every
// row was written.
QString leftOutLine(const ReceiverExport& list);

} // namespace veltro
