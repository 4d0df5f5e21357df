/*
 * Sorts the rows of a scan into appeared and moved ones by pairing them with a saved base, and
 * lists the base's unpaired rows as gone. Without a base, every scanned row counts as appeared.
 */
#include "watch/ChangeReport.h"

#include "bases/RowPairing.h"

namespace veltro {

ChangeReport makeChangeReport(const QList<ChannelRow>& scanned, const std::optional<StoredBase>& base)
{
    ChangeReport report;
    if (!base) {
        report.appeared = scanned;
        return report;
    }
    report.hasBase = true;
    report.baseDate = base->saveDate;
    const QList<ChannelRow>& stored = base->rows;

    const RowPairing pairing = pairRows(scanned, stored);
    report.unchanged = pairing.unchanged;
    for (qsizetype i = 0; i < scanned.size(); ++i) {
        // i counts scanned rows while o is an index into stored, so None has to be ruled out
        // before stored.at(o).
        const qsizetype o = pairing.earlierOf[std::size_t(i)];
        if (o == RowPairing::None)
            report.appeared.append(scanned.at(i));
        else if (pairing.moved[std::size_t(i)])
            report.moved.append({stored.at(o), scanned.at(i)});
    }
    for (const qsizetype o : pairing.gone)
        report.gone.append(stored.at(o));
    return report;
}

} // namespace veltro
