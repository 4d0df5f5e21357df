#pragma once

#include "receivers/OrbitalPosition.h"
#include "receivers/ReceiverExport.h"
#include "receivers/SatelliteChannels.h"
#include "table/ChannelRow.h"
#include "table/ChannelTuning.h"

#include <QList>

namespace veltro {

// An Enigma2 receiver's channel list: "lamedb" (format 4: its transponders and services
// sections), "userbouquet.veltro_<position>.tv" listing the channels in table order, and the
// line that adds that bouquet to bouquets.tv (in the result, for the user to add: the box's
// own bouquets.tv lists the user's other bouquets and is not replaced).
//
// Enigma2 names a service by SID, transport stream, original network and namespace, so a
// channel without SID, TSID or ONID is left out. Text is UTF-8 with LF line ends.
ReceiverExport enigma2Export(const QList<ChannelRow>& rows, OrbitalPosition position);
// Several satellites for one box: one lamedb with all their transponders and services (the
// namespace keeps them apart), a bouquet for each, and their bouquets.tv lines one a line.
ReceiverExport enigma2Export(const QList<SatelliteChannels>& satellites);

// The namespace of a transponder: the position, counted eastwards in tenths, in the upper 16
// bits; where the network ids cannot tell transponders apart (ONID 0, 0x1111, or 0xFF00 and
// above, the ids of private and temporary networks), the frequency in MHz and the
// polarisation's low bit in the lower 16 bits.
unsigned enigma2Namespace(OrbitalPosition position, int onid, int frequencyKhz, Polarisation polarisation);

// The bouquet's file name: "userbouquet.veltro_130e.tv".
QString enigma2BouquetName(OrbitalPosition position);

} // namespace veltro
