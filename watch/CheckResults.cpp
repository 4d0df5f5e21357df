#include "watch/CheckResults.h"

#include "bases/BaseFile.h"
#include "bases/BaseRows.h"
#include "bases/FileError.h"
#include "table/ChannelTableModel.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("CheckResults", text);
}

// A field as it goes into the file: quoted, with its quotes doubled, when it would otherwise
// end the field or the line early.
QString csvField(const QString& text)
{
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(u"\""_s, u"\"\""_s);
    return u'"' + quoted + u'"';
}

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
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            content += u';';
        content += csvField(fields.at(i));
    }
    content += u"\r\n"_s;
}

} // namespace

void saveScannedAsBase(const QString& programFolder, const SatelliteCheck& check, QDate saveDate)
{
    if (!check.succeeded())
        return;
    ChannelTableModel table;
    table.reserve(int(check.scannedRows.size()));
    for (const ChannelRow& row : check.scannedRows)
        table.appendRow(row);
    saveTable(basePath(programFolder, check.satellite.name), table, saveDate);
}

QByteArray reportCsvContent(const QList<SatelliteCheck>& checks)
{
    QString content;
    appendLine(content, {tr("Спутник"), tr("Дата базы"), tr("Изменение"), tr("Транспондер"), tr("Наименование канала"),
                         tr("Аудио"), tr("Video"), tr("Кодировка"), tr("Прежний транспондер"), tr("Причина")});
    for (const SatelliteCheck& check : checks) {
        if (!check.succeeded()) {
            QStringList fields = emptyLine(check);
            fields[ChangeColumn] = tr("Не проверен");
            fields[ReasonColumn] = check.reason;
            appendLine(content, fields);
            continue;
        }
        const ChangeReport& report = check.report;
        if (!report.hasChanges()) {
            QStringList fields = emptyLine(check);
            fields[ChangeColumn] = tr("Без изменений");
            appendLine(content, fields);
            continue;
        }
        for (const ChannelRow& row : report.appeared)
            appendLine(content, channelLine(check, tr("Появился"), row));
        for (const ChannelRow& row : report.gone)
            appendLine(content, channelLine(check, tr("Ушел"), row));
        for (const MovedChannel& move : report.moved) {
            QStringList fields = channelLine(check, tr("Перемещен"), move.after);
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
    if (!file.commit())
        throw FileError(FileError::Action::Write, path, file.errorString());
}

} // namespace veltro
