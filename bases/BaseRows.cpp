/*
 * Turns base records into table rows and back. Loading filters the records and gives each kept one
 * its number and pictures. Saving goes through forEachSavedRecord, which fills a record per row
 * and hands it to a list or to a BaseWriter, so both ways yield the same records. Comparison rows
 * are built with the same helpers, rowOf and setRowTexts, so their texts match what a base holds.
 */
#include "bases/BaseRows.h"

#include "bases/BaseFile.h"
#include "table/ChannelTableModel.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

// "идет открыто" in Windows-1251.
constexpr QByteArrayView FreeToAirBytes("\xE8\xE4\xE5\xF2\x20\xEE\xF2\xEA\xF0\xFB\xF2\xEE");

ChannelRow rowOf(const ChannelRec& record, int number)
{
    ChannelRow row;
    // The order must agree with the cell constants that setRowTexts reads by, or storedRow would
    // return texts in the wrong cells.
    row.cells = {
        QString::number(number),      record.text(RecField::Transp), record.text(RecField::ChName),
        record.text(RecField::Audio), record.text(RecField::Video),  record.text(RecField::Coding),
    };
    return row;
}

void setRowTexts(ChannelRec& record, const ChannelRow& row)
{
    record.setText(RecField::Transp, row.cellView(TransponderCell));
    record.setText(RecField::ChName, row.cellView(NameCell));
    record.setText(RecField::Audio, row.cellView(AudioCell));
    record.setText(RecField::Video, row.cellView(VideoCell));
    record.setText(RecField::Coding, row.cellView(CodingCell));
}

// Hands every record a save writes to take, one buffer reused for all of them.
template <typename Take> void forEachSavedRecord(const ChannelTableModel& table, QDate saveDate, Take take)
{
    // Reuse is sound because setText zeroes the rest of a field, so a short text keeps nothing of
    // a longer one before it.
    ChannelRec record;
    // Formatted once: a save that runs across midnight still gives every record one date.
    record.setText(RecField::SaveDate, saveDateText(saveDate));
    for (int i = 0; i < table.count(); ++i) {
        const ChannelRow& row = table.row(i);
        if (row.mark == u"-")
            continue;
        setRowTexts(record, row);
        // The next row overwrites this record, so take must copy whatever it keeps.
        take(std::as_const(record));
    }
}

} // namespace

QString saveDateText(QDate day)
{
    // 5 March 2024 gives "05.03.2024": ten characters, which just fill the 11-byte SaveDate field
    // after its length byte.
    return u"%1.%2.%3"_s.arg(day.day(), 2, 10, QChar(u'0'))
        .arg(day.month(), 2, 10, QChar(u'0'))
        .arg(day.year(), 4, 10, QChar(u'0'));
}

bool isFreeToAir(const ChannelRec& record)
{
    return record.textBytes(RecField::Coding) == FreeToAirBytes;
}

ChannelRow loadedRow(const ChannelRec& record, int number)
{
    ChannelRow row = rowOf(record, number);
    row.pictures[NameCell] = CellPicture::Television;
    row.pictures[CodingCell] = isFreeToAir(record) ? CellPicture::FreeToAir : CellPicture::Encrypted;
    return row;
}

void appendRecords(ChannelTableModel& table, const QList<ChannelRec>& records, const ProviderFilter& filter)
{
    table.beginBatch();
    for (const ChannelRec& record : records) {
        // Testing on first spares decoding the transponder text when no filter is set.
        if (filter.on && !filter.passes(record.text(RecField::Transp)))
            continue;
        // Skipped records leave no gap in the numbers; a table already holding 5 rows continues
        // with 6.
        table.appendRow(loadedRow(record, table.count() + 1));
    }
    table.endBatch();
}

QList<ChannelRec> recordsFromTable(const ChannelTableModel& table, QDate saveDate)
{
    QList<ChannelRec> records;
    records.reserve(table.count());
    forEachSavedRecord(table, saveDate, [&records](const ChannelRec& record) { records.append(record); });
    return records;
}

void saveTable(const QString& path, const ChannelTableModel& table, QDate saveDate)
{
    BaseWriter writer(path);
    forEachSavedRecord(table, saveDate, [&writer](const ChannelRec& record) { writer.append(record); });
    // Reached only after every append has returned; an exception from one leaves before the
    // commit.
    writer.commit();
}

ChannelRow storedRow(const ChannelRow& row)
{
    ChannelRec record;
    setRowTexts(record, row);
    return rowOf(record, 0);
}

QList<ChannelRow> oldRows(const QList<ChannelRec>& records)
{
    QList<ChannelRow> rows;
    rows.reserve(records.size());
    for (qsizetype i = 0; i < records.size(); ++i)
        rows.append(rowOf(records.at(i), int(i + 1)));
    return rows;
}

QString baseDate(const QList<ChannelRec>& records, QDate fileModified)
{
    if (records.isEmpty())
        return saveDateText(fileModified);
    return records.last().text(RecField::SaveDate);
}

} // namespace veltro
