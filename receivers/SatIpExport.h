#pragma once

#include "receivers/ReceiverExport.h"
#include "receivers/SatelliteChannels.h"
#include "table/ChannelRow.h"
#include "table/ChannelTuning.h"

#include <QList>
#include <QString>

namespace veltro {

struct SatIpSettings
{
    QString server; // host or host:port of the SAT>IP server
    int source = 1; // the server's src= number for this satellite (its DiSEqC input)
};

// An m3u playlist of SAT>IP addresses for players (Kodi, VLC): "#EXTM3U", then per channel
// "#EXTINF:-1,<name>" and its rtsp:// address. UTF-8, LF line ends.
ReceiverExport satIpExport(const QList<ChannelRow>& rows, const SatIpSettings& settings);
// One playlist of several satellites on one server, each satellite's addresses with its source.
ReceiverExport satIpExport(const QList<SatelliteChannels>& satellites, const QString& server);

// One channel's address: rtsp://<server>/?src=..&freq=..&pol=..&msys=..&mtype=..&sr=..&fec=..
// [&ro=..&plts=..]&pids=0,<pmt>,<vpid>,<apids>. A player finds the channel's streams through
// its PMT, so without the PMT PID the address asks for every PID (pids=all).
QString satIpAddress(const ChannelTuning& tuning, const SatIpSettings& settings);

// The address's words for the chart's texts: "8psk", "34" (empty when not given), "0.35".
const char* satIpModulation(Modulation modulation, bool s2);
const char* satIpFec(Fec fec);
const char* satIpRollOff(RollOff rollOff);

} // namespace veltro
