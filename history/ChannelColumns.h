#pragma once

#include "history/HistoryCatalogue.h"
#include "table/ChannelRow.h"

#include <QSqlQuery>
#include <QString>

namespace veltro::history {

// The columns of an interval that a query reads a channel from, and the channel put together
// from them with the catalogue's texts. Each column read costs an event about as much as
// SQLite's finding of it, so the transponder and the look come packed in one number while the
// file's numbers leave room for it. The name comes as its bytes: SQLite's own conversion of
// each to the driver's UTF-16 costs an event read a tenth of its time, Qt's a fraction of that.
class ChannelColumns
{
public:
    explicit ChannelColumns(const HistoryCatalogue& catalogue);

    // The columns, for a SELECT, and how many they are.
    QString select() const;
    int count() const;
    // The channel of the query's current row, its columns beginning at `column`; unnumbered.
    ChannelRow row(const QSqlQuery& query, int column) const;

private:
    const HistoryCatalogue& m_catalogue;
    bool m_packed = false;
};

} // namespace veltro::history
