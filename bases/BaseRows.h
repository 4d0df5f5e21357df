#pragma once

#include "bases/ChannelRec.h"
#include "bases/ProviderFilter.h"
#include "table/ChannelRow.h"

#include <QDate>
#include <QList>
#include <QString>

namespace veltro {

class ChannelTableModel;

// The day of saving as a record holds it: "DD.MM.YYYY" with leading zeros.
QString saveDateText(QDate day);

// True when the stored encryption text is the free-to-air text "идет открыто", byte for
// byte and in length.
bool isFreeToAir(const ChannelRec& record);

// A row as a scan builds it: empty mark, the given number, the five texts, no remark; the
// name cell shows the television, the encryption cell the free-to-air or encrypted picture.
ChannelRow loadedRow(const ChannelRec& record, int number);

// Appends, in file order and inside one batch, the records that pass the filter; each is
// numbered with the table's row count after it is appended.
void appendRecords(ChannelTableModel& table, const QList<ChannelRec>& records, const ProviderFilter& filter);

// The records a save writes: every row in display order except those marked "-" (gone);
// rows marked "+" are stored like plain rows, since neither mark nor remark is stored. All
// carry the same save date.
QList<ChannelRec> recordsFromTable(const ChannelTableModel& table, QDate saveDate);
// The same records written straight into the base at path (see BaseWriter), one at a time.
void saveTable(const QString& path, const ChannelTableModel& table, QDate saveDate);

// The old rows of a comparison: every record, numbered by its place in the file, with no
// mark, remark or pictures.
QList<ChannelRow> oldRows(const QList<ChannelRec>& records);

// A row's texts as its base would give them back once saved: each cut to its field and through
// the code page. A scan's rows are matched with a base's in this form, or a text longer than its
// field would never be equal to itself.
ChannelRow storedRow(const ChannelRow& row);

// The date a comparison names its base by: the save date of the last record, or, for a base
// that holds no record, the day the file was last modified.
QString baseDate(const QList<ChannelRec>& records, QDate fileModified);

} // namespace veltro
