#pragma once

#include "receivers/ReceiverExport.h"

#include <QString>

namespace veltro {

// What the receiver export says, in the window's language. Paths are shown as the system
// writes them.

// The table holds no tuning fields (it was loaded from a base): nothing is written.
QString noTuningMessage();
// Every row was left out: nothing is written; the reasons follow.
QString nothingWrittenMessage(const ReceiverExport& result);
// One file written: its path, how many channels, and the rows left out with their reasons.
QString fileWrittenMessage(const QString& path, const ReceiverExport& result);
// Enigma2's files written into a folder, and the line that bouquets.tv needs to show the bouquet.
QString folderWrittenMessage(const QString& folder, const ReceiverExport& result);
// The SAT>IP server the user typed cannot be used: the reason, and that nothing was written.
QString satIpServerRefusedMessage(const QString& problem);

} // namespace veltro
