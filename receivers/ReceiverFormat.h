#pragma once

#include "receivers/OrbitalPosition.h"
#include "receivers/ReceiverExport.h"
#include "receivers/SatIpExport.h"
#include "table/ChannelRow.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace veltro {

enum class ReceiverFormat { Enigma2, Vdr, SatIp, Dvbv5, Json };

inline constexpr ReceiverFormat AllReceiverFormats[] = {ReceiverFormat::Enigma2, ReceiverFormat::Vdr,
                                                        ReceiverFormat::SatIp, ReceiverFormat::Dvbv5,
                                                        ReceiverFormat::Json};

// What a writer needs besides the rows.
struct ReceiverSettings
{
    OrbitalPosition position;
    SatIpSettings satIp;
};

// The format's short name, as the command line takes it: "enigma2", "vdr", "m3u", "dvbv5", "json".
QString formatKey(ReceiverFormat format);
std::optional<ReceiverFormat> formatFromKey(QStringView key);

// Every format but JSON is made of tuning fields: a table without them gives an empty list.
bool needsTuning(ReceiverFormat format);
// Enigma2 writes several files, into a folder; the others one file.
bool writesFolder(ReceiverFormat format);

ReceiverExport exportChannels(ReceiverFormat format, const QList<ChannelRow>& rows, const ReceiverSettings& settings);

} // namespace veltro
