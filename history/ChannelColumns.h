#pragma once

#include "history/HistoryCatalogue.h"
#include "table/ChannelRow.h"

#include <QSqlQuery>
#include <QString>

namespace veltro::history {

// The columns of an interval that a query reads a channel from, and the channel put together
// from them with the catalogue's texts. Each column read costs an event about as much as
// SQLite's finding of it, so the transponder and the look come as one number,
// transponder * span + look, the span a power of two above every look of the file. The name
// comes as its bytes: SQLite's own conversion of each to the driver's UTF-16 costs an event
// read a tenth of its time, Qt's a fraction of that.
class ChannelColumns
{
public:
    explicit ChannelColumns(const HistoryCatalogue& catalogue);

    // Whether the catalogue's numbers go into one number as above: always for a file this
    // program wrote, whose numbers it gives out one after another.
    static bool fit(const HistoryCatalogue& catalogue);

    // The columns, for a SELECT, and how many they are.
    QString select() const;
    int count() const { return 2; }
    // The channel of the query's current row, its columns beginning at `column`; unnumbered.
    ChannelRow row(const QSqlQuery& query, int column) const;

private:
    const HistoryCatalogue& m_catalogue;
    qint64 m_span;
};

} // namespace veltro::history
