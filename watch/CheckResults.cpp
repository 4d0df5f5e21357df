/*
 * Turns finished satellite checks into files: one check's scanned rows replace the satellite's
 * stored base, or a list of checks becomes a CSV report. Each data line of the report begins as a
 * full set of empty fields that are then filled by column, and the lines gather in one string that
 * is turned into UTF-8 at the end. The report reaches its path only through a commit, after its
 * whole content has been written.
 */
#include "watch/CheckResults.h"

#include "bases/BaseFile.h"
#include "bases/CsvFields.h"
#include "bases/BaseRows.h"
#include "bases/FileError.h"
#include "table/ChannelTableModel.h"

#include <QSaveFile>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

// Each value is a field's position in a line, so the order here must match the words of the header
// line in reportCsvContent. ColumnCount stays last because it gives the number of fields.
enum Column {
    SatelliteColumn,
    DateColumn,
    ChangeColumn,
    TransponderColumn,
    NameColumn,
    AudioColumn,
    VideoColumn,
    CodingColumn,
    PreviousColumn,
    ReasonColumn,
    ColumnCount
};

QStringList emptyLine(const SatelliteCheck& check)
{
    // Fields a caller does not fill stay empty but are still written, so the later columns keep
    // their places.
    QStringList fields(ColumnCount);
    fields[SatelliteColumn] = check.satellite.name;
    fields[DateColumn] = check.report.baseDate;
    return fields;
}

QStringList channelLine(const SatelliteCheck& check, const QString& change, const ChannelRow& row)
{
    QStringList fields = emptyLine(check);
    fields[ChangeColumn] = change;
    fields[TransponderColumn] = row.cell(TransponderCell);
    fields[NameColumn] = row.cell(NameCell);
    fields[AudioColumn] = row.cell(AudioCell);
    fields[VideoColumn] = row.cell(VideoCell);
    fields[CodingColumn] = row.cell(CodingCell);
    return fields;
}

void appendLine(QString& content, const QStringList& fields)
{
    csv::appendLine(content, fields);
}

} // namespace

void saveScannedAsBase(const QString& programFolder, const SatelliteCheck& check, QDate saveDate)
{
    // Not modified: nothing was read, and the base stands as it is.
    if (!check.hasScannedTable())
        return;
    // A check whose page is not trusted gets this far too: whether its rows may replace the base
    // is the caller's decision.
    ChannelTableModel table;
    table.reserve(int(check.scannedRows.size()));
    for (const ChannelRow& row : check.scannedRows)
        table.appendRow(row);
    // CheckRun reads the base from this same path when given the same folder, so its next check
    // compares with these rows.
    saveTable(basePath(programFolder, check.satellite.name), table, saveDate);
}

QByteArray reportCsvContent(const QList<SatelliteCheck>& checks)
{
    QString content;
    // The file is read by other programs: its header and its words are the same in every
    // language of the window. Only the reasons, written for people, are in the window's.
    appendLine(content, {u"Спутник"_s, u"Дата базы"_s, u"Изменение"_s, u"Транспондер"_s, u"Наименование канала"_s,
                         u"Аудио"_s, u"Video"_s, u"Кодировка"_s, u"Прежний транспондер"_s, u"Причина"_s});
    for (const SatelliteCheck& check : checks) {
        // One line that says what became of the satellite, and why.
        const auto outcome = [&](const QString& change, const QString& reason) {
            QStringList fields = emptyLine(check);
            fields[ChangeColumn] = change;
            fields[ReasonColumn] = reason;
            appendLine(content, fields);
        };
        // Tested before the report is looked at: a failed check carries an empty report and would
        // otherwise be written as having no change.
        if (!check.succeeded()) {
            outcome(u"Не проверен"_s, check.reason);
            continue;
        }
        if (!check.trusted()) {
            outcome(u"Не доверять"_s, check.distrust);
            continue;
        }
        const ChangeReport& report = check.report;
        // A page the site had not changed ends here as well, since its report lists nothing.
        if (!report.hasChanges()) {
            outcome(u"Без изменений"_s, QString());
            continue;
        }
        for (const ChannelRow& row : report.appeared)
            appendLine(content, channelLine(check, u"Появился"_s, row));
        for (const ChannelRow& row : report.gone)
            appendLine(content, channelLine(check, u"Ушел"_s, row));
        for (const MovedChannel& move : report.moved) {
            // The ordinary transponder column holds the new place and the last but one the old, so
            // a move takes one line, not a gone and a new one.
            QStringList fields = channelLine(check, u"Перемещен"_s, move.after);
            fields[PreviousColumn] = move.before.cell(TransponderCell);
            appendLine(content, fields);
        }
    }
    return content.toUtf8();
}

void writeReportCsv(const QString& path, const QList<SatelliteCheck>& checks)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(FileError::Action::Write, path, file.errorString());
    writeWhole(file, reportCsvContent(checks), path);
    // Until this succeeds the bytes are in a temporary file, and leaving earlier by an exception
    // discards it.
    if (!file.commit())
        throw FileError(FileError::Action::Write, path, file.errorString());
}

} // namespace veltro
