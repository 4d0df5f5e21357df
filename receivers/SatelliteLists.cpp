/*
 * Exports several satellites as one list. Enigma2 and SAT>IP have writers that take all the
 * satellites at once; for VDR and dvbv5 the single-satellite writer runs per satellite and the
 * contents are joined, and JSON objects are wrapped in an array. Where parts are merged here,
 * their counts are added up as well.
 */
#include "receivers/SatelliteLists.h"

#include "receivers/Dvbv5Export.h"
#include "receivers/Enigma2Export.h"
#include "receivers/JsonExport.h"
#include "receivers/SatIpExport.h"
#include "receivers/VdrExport.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

void addCounts(ReceiverExport& total, const ReceiverExport& part)
{
    total.written += part.written;
    for (std::size_t i = 0; i < total.leftOut.size(); ++i)
        total.leftOut[i] += part.leftOut[i];
}

// Formats whose files hold no more than their lines: one satellite's file follows the other's.
template <typename Write> ReceiverExport joined(const QList<SatelliteChannels>& satellites, Write write)
{
    ReceiverExport total;
    for (const SatelliteChannels& satellite : satellites) {
        // The first part supplies the file name, and later ones only add content to that file, so
        // the writer has to return exactly one file each time. With no satellites the result has
        // no file.
        const ReceiverExport part = write(satellite);
        addCounts(total, part);
        if (total.files.isEmpty())
            total.files = part.files;
        else
            total.files.front().content += part.files.front().content;
    }
    return total;
}

// Each satellite's object stands whole in an array: a script reads every position's channels.
ReceiverExport jsonArray(const QList<SatelliteChannels>& satellites)
{
    if (satellites.size() == 1)
        return jsonExport(satellites.front().rows, satellites.front().position);
    ReceiverExport total;
    // With no satellites this ends as an empty array, which is still valid JSON.
    QByteArray content = "[\n";
    for (const SatelliteChannels& satellite : satellites) {
        ReceiverExport part = jsonExport(satellite.rows, satellite.position);
        addCounts(total, part);
        QByteArray& object = part.files.front().content;
        // jsonExport() ends its text with a line feed; without this the comma would stand on a
        // line of its own.
        while (object.endsWith('\n'))
            object.chop(1);
        // The opening "[\n" is two bytes, so a longer content already holds an object and needs a
        // separator.
        if (content.size() > 2)
            content += ",\n";
        content += object;
    }
    content += "\n]\n";
    total.files = {{u"veltro.json"_s, content}};
    return total;
}

} // namespace

ReceiverExport exportSatellites(ReceiverFormat format, const QList<SatelliteChannels>& satellites,
                                const QString& satIpServer)
{
    switch (format) {
    case ReceiverFormat::Enigma2:
        return enigma2Export(satellites);
    case ReceiverFormat::SatIp:
        return satIpExport(satellites, satIpServer);
    case ReceiverFormat::Vdr:
        return joined(satellites, [](const SatelliteChannels& s) { return vdrExport(s.rows, s.position); });
    case ReceiverFormat::Dvbv5:
        return joined(satellites, [](const SatelliteChannels& s) { return dvbv5Export(s.rows); });
    case ReceiverFormat::Json:
        break;
    }
    return jsonArray(satellites);
}

} // namespace veltro
