/*
 * Maps each receiver format to its short key and its properties, and passes the rows on to the
 * writer that makes that format's files.
 */
#include "receivers/ReceiverFormat.h"

#include "receivers/Dvbv5Export.h"
#include "receivers/Enigma2Export.h"
#include "receivers/JsonExport.h"
#include "receivers/VdrExport.h"

using namespace Qt::StringLiterals;

namespace veltro {

QString formatKey(ReceiverFormat format)
{
    // Json leaves the switch for the return below it, so every path returns a key.
    switch (format) {
    case ReceiverFormat::Enigma2:
        return u"enigma2"_s;
    case ReceiverFormat::Vdr:
        return u"vdr"_s;
    case ReceiverFormat::SatIp:
        return u"m3u"_s;
    case ReceiverFormat::Dvbv5:
        return u"dvbv5"_s;
    case ReceiverFormat::Json:
        break;
    }
    return u"json"_s;
}

std::optional<ReceiverFormat> formatFromKey(QStringView key)
{
    // Compares with formatKey() itself, so both directions share one set of names. The match is
    // exact, case included: "m3u" is found, "M3U" is not. A format has to be listed in
    // AllReceiverFormats to be found here.
    for (const ReceiverFormat format : AllReceiverFormats) {
        if (key == formatKey(format))
            return format;
    }
    return std::nullopt;
}

bool needsTuning(ReceiverFormat format)
{
    return format != ReceiverFormat::Json;
}

bool writesFolder(ReceiverFormat format)
{
    return format == ReceiverFormat::Enigma2;
}

ReceiverExport exportChannels(ReceiverFormat format, const QList<ChannelRow>& rows, const ReceiverSettings& settings)
{
    // Only the settings a writer needs are passed on: the SAT>IP one gets no position, and the
    // dvbv5 one gets the rows alone.
    switch (format) {
    case ReceiverFormat::Enigma2:
        return enigma2Export(rows, settings.position);
    case ReceiverFormat::Vdr:
        return vdrExport(rows, settings.position);
    case ReceiverFormat::SatIp:
        return satIpExport(rows, settings.satIp);
    case ReceiverFormat::Dvbv5:
        return dvbv5Export(rows);
    case ReceiverFormat::Json:
        break;
    }
    return jsonExport(rows, settings.position);
}

} // namespace veltro
