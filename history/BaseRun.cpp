/*
 * Turns a satellite's saved base into one run record. The base is read first, and one that is
 * missing or throws while being read ends in nullopt; then its records become the rows, and the
 * counts are taken from those rows.
 */
#include "history/BaseRun.h"

#include "bases/BaseFile.h"
#include "bases/BaseRows.h"

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace veltro::history {

std::optional<RunRecord> baseRun(const QString& filesFolder, const SeedBase& satellite)
{
    std::optional<BaseContents> base;
    try {
        base = readBase(basePath(filesFolder, satellite.satelliteName));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!base)
        return std::nullopt;
    RunRecord run;
    run.position = satellite.position;
    run.satelliteName = satellite.satelliteName;
    run.source = RunSource::Base;
    run.rows = oldRows(base->records);
    // A base date that does not parse gives an invalid QDate, and the file's own time is used. A
    // base dated the 5th in a file modified on the 7th gets noon of the 5th.
    const QDate saved = QDate::fromString(baseDate(base->records, base->lastModified.date()), u"dd.MM.yyyy"_s);
    // The day the base was saved on; the hour is the file's when it was written that day.
    run.counts.at =
        base->lastModified.date() == saved || !saved.isValid() ? base->lastModified : QDateTime(saved, QTime(12, 0));
    run.counts.allChannels = int(run.rows.size());
    run.counts.inLanguages = int(run.rows.size());
    run.counts.freeToAir = int(std::count_if(run.rows.cbegin(), run.rows.cend(), [](const ChannelRow& row) {
        return row.cellView(CodingCell) == FreeToAirCoding;
    }));
    return run;
}

} // namespace veltro::history
