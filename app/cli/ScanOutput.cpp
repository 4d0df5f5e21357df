/*
 * Builds the list from the scanned rows, writes it where the plan says, and words what was left
 * out. scanList() produces a ReceiverExport for CSV and receiver formats alike, so writeScanList()
 * and leftOutLine() need not know how it was made. Nothing is written while the list is built.
 */
#include "app/cli/ScanOutput.h"

#include "bases/CsvExport.h"
#include "bases/FileError.h"
#include "receivers/FilesWrite.h"
#include "receivers/SatelliteLists.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ScanOutput)
};

ReceiverExport csvList(const QList<SatelliteChannels>& satellites)
{
    ReceiverExport list;
    QByteArray content;
    for (const SatelliteChannels& satellite : satellites) {
        for (const ChannelRow& row : satellite.rows) {
            content += csvLine(row).toUtf8();
            content += "\r\n";
            ++list.written;
        }
    }
    // The content is one file for all satellites. writeScanList() uses only its content, not this
    // name, since CSV goes to plan.output or to out.
    list.files = {{u"exsport.csv"_s, content}};
    return list;
}

QString leftOutReason(LeftOutReason reason)
{
    switch (reason) {
    case LeftOutReason::NoTuning:
        return Texts::tr("нет данных для настройки приёмника");
    case LeftOutReason::NoTransponder:
        return Texts::tr("страница не даёт частоту, поляризацию или скорость потока");
    case LeftOutReason::NoServiceIds:
        return Texts::tr("нет SID, TSID или ONID");
    // Count is the number of reasons, not a reason. Naming it instead of using a default lets the
    // compiler warn when a new reason has no text.
    case LeftOutReason::Count:
        break;
    }
    return {};
}

} // namespace

ReceiverExport scanList(const ScanPlan& plan, const QList<SatelliteChannels>& satellites)
{
    if (!plan.format)
        return csvList(satellites);
    return exportSatellites(*plan.format, satellites, plan.satIpServer);
}

QString writeScanList(const ScanPlan& plan, const ReceiverExport& list, QTextStream& out)
{
    try {
        // Only folder formats use the file names in the list; the other two branches take the
        // content of the first file.
        if (plan.format && writesFolder(*plan.format)) {
            writeFilesWhole(plan.output, list.files);
            out << list.bouquetsLine << Qt::endl;
        } else if (!plan.output.isEmpty()) {
            writeFileWhole(plan.output, list.files.value(0).content);
        } else {
            out << QString::fromUtf8(list.files.value(0).content);
            out.flush();
        }
    } catch (const FileError& error) {
        // Only FileError becomes a message for the caller; other exceptions pass through.
        return QString::fromUtf8(error.what());
    }
    return {};
}

QString leftOutLine(const ReceiverExport& list)
{
    if (list.leftOutCount() == 0)
        return {};
    QStringList reasons;
    // Relies on the reasons being numbered from 0 with Count last. Reasons with no rows are
    // skipped, so counts of 2, 0 and 1 give two entries joined by "; " and a total of 3.
    for (int i = 0; i < int(LeftOutReason::Count); ++i) {
        if (const int count = list.leftOut[std::size_t(i)]; count > 0)
            reasons.append(u"%1: %2"_s.arg(leftOutReason(LeftOutReason(i))).arg(count));
    }
    return Texts::tr("Не записано каналов: %1 (%2)").arg(list.leftOutCount()).arg(reasons.join(u"; "_s));
}

} // namespace veltro
