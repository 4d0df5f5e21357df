#pragma once

#include "receivers/OrbitalPosition.h"
#include "receivers/ReceiverExport.h"
#include "table/ChannelRow.h"

#include <QList>

namespace veltro {

// VDR 2.x "channels.conf" lines, one a channel in table order:
//   Name;Provider:Frequency:Parameters:Source:Srate:VPID:APID:TPID:CA:SID:NID:TID:RID
// with the parameters as letters and numbers ("HC34M5O35S1"), the source "S13.0E" or "S4.0W",
// VPID "=<stream type>", APIDs as "pid=lang" pairs, CA systems in hexadecimal (0 when free)
// and 0 for an id the page does not give. UTF-8, LF line ends.
//
// In the name ':' becomes '|' as VDR writes it; ';' would start the provider, so it becomes
// ','; and since VDR takes the text after the last ',' for a short name, a name holding one
// ends on ',' (an empty short name).
ReceiverExport vdrExport(const QList<ChannelRow>& rows, OrbitalPosition position);

} // namespace veltro
