#pragma once

#include "receivers/OrbitalPosition.h"
#include "receivers/ReceiverExport.h"
#include "table/ChannelRow.h"

#include <QList>

namespace veltro {

// Every field of every row, for scripts: {"position": "13.0E", "channels": [...]}, a channel
// a line, each with the table's cells ("number", "transponder", "name", "audio", "video",
// "encryption") and "tuning": its tuning fields, or null on a row read from a base. A number
// the page does not give is null. No row is left out. UTF-8.
ReceiverExport jsonExport(const QList<ChannelRow>& rows, OrbitalPosition position);

class ByteWriter;

// Text as a JSON string, quotes included.
void appendJsonString(ByteWriter& out, QStringView text);

} // namespace veltro
