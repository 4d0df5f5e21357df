#pragma once

#include "history/NumberedTable.h"
#include "history/StoreConnection.h"
#include "table/ChannelRow.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QString>

namespace veltro::history {

// A channel's audio, video and encryption, by the numbers of their texts.
struct Look
{
    qint64 audio = 0;
    qint64 video = 0;
    qint64 coding = 0;
    bool operator==(const Look&) const = default;
};

size_t qHash(const Look& look, size_t seed = 0);

// The texts and the looks of channels that the file keeps once and names by number. They are
// read whole, and read again whenever another writer (another Veltro, or another store of this
// one) has committed to the file since: every channel read from the file is put together from them.
class HistoryCatalogue
{
public:
    explicit HistoryCatalogue(const StoreConnection& connection);

    // Reads the texts and looks again when another connection has committed since they were
    // read; empty when done, else the error in words the user can read.
    QString catchUp();
    // Has the next catchUp() read everything again: a run's rollback takes back what it added.
    void forget();
    // Goes up at every reading, so that a part keeping more of the file knows when it is stale.
    int generation() const { return m_generation; }

    // The text or look of a number; an empty one for a number the file does not have.
    const QString& text(qint64 id) const { return m_texts.value(id); }
    const Look& look(qint64 id) const { return m_looks.value(id); }
    qint64 highestTextId() const { return m_texts.maxId(); }
    qint64 highestLookId() const { return m_looks.maxId(); }

    // The numbers of a run's texts and looks, adding those the file lacks; used within the run's
    // transaction and no longer. After a failure every number is 0 and error() says why.
    class Numbering
    {
    public:
        explicit Numbering(HistoryCatalogue& catalogue);
        qint64 text(const QString& text);
        qint64 look(const ChannelRow& row);
        const QSqlError& error() const { return m_error; }

    private:
        // Runs the insertion, its values bound, and keeps the number the file gave the value.
        template <typename Value> qint64 added(QSqlQuery& insert, NumberedTable<Value>& table, const Value& value);

        HistoryCatalogue& m_catalogue;
        QSqlQuery m_addText;
        QSqlQuery m_addLook;
        QSqlError m_error;
    };

private:
    QString read();

    const StoreConnection& m_connection;
    NumberedTable<QString> m_texts;
    NumberedTable<Look> m_looks;
    // SQLite's count of other connections' commits when the above was last read.
    qint64 m_dataVersion = -1;
    int m_generation = 0;
};

} // namespace veltro::history
