#pragma once

#include "receivers/ReceiverExport.h"
#include "table/ChannelRow.h"

#include <QList>

namespace veltro {

// A channel file in the DVBv5 format that dvbv5-zap reads: per channel "[<name>]", then
// "\tKEY = value" lines (frequency in kHz, symbol rate in Sym/s, the LNB, the service id and
// the PIDs where the page gives them) and an empty line. The name ends at the first ']', so
// the name's brackets are written as parentheses. UTF-8, LF line ends.
ReceiverExport dvbv5Export(const QList<ChannelRow>& rows);

} // namespace veltro
