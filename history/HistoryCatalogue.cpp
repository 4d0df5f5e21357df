/*
 * Keeps the file's texts and looks in memory by number and rereads them when the file has changed.
 * catchUp() compares SQLite's data_version with that of the last good read and calls read() if
 * they differ. Numbering finds the number of a text or look in memory, or inserts a new one into
 * the file and the memory table together. That second step matters because data_version does not
 * change for writes made through the same connection.
 */
#include "history/HistoryCatalogue.h"

#include "history/ChannelColumns.h"

using namespace Qt::StringLiterals;

namespace veltro::history {

size_t qHash(const Look& look, size_t seed)
{
    return qHashMulti(seed, look.audio, look.video, look.coding);
}

HistoryCatalogue::HistoryCatalogue(const StoreConnection& connection) : m_connection(connection) {}

QString HistoryCatalogue::catchUp()
{
    QSqlQuery query(m_connection.db());
    if (!query.exec(u"PRAGMA data_version"_s) || !query.next())
        return m_connection.error(query.lastError());
    const qint64 version = query.value(0).toLongLong();
    if (version == m_dataVersion)
        return {};
    query.finish();
    if (QString error = read(); !error.isEmpty())
        return error;
    // Stored only after a good read, so that a failed one is tried again at the next call.
    m_dataVersion = version;
    return {};
}

void HistoryCatalogue::forget()
{
    // Makes the next catchUp() read again even if the file's version is unchanged, as it is after
    // inserts of this connection are rolled back while their numbers remain in memory.
    m_dataVersion = -1;
}

QString HistoryCatalogue::read()
{
    // Raised before the queries, so it changes even when the read fails with the tables already
    // cleared.
    ++m_generation;
    QSqlQuery query(m_connection.db());
    query.setForwardOnly(true);
    if (!query.exec(u"SELECT id, text FROM texts"_s))
        return m_connection.error(query.lastError());
    m_texts.clear();
    while (query.next())
        m_texts.insert(query.value(0).toLongLong(), query.value(1).toString());
    if (!query.exec(u"SELECT id, audio, video, coding FROM looks"_s))
        return m_connection.error(query.lastError());
    m_looks.clear();
    while (query.next()) {
        m_looks.insert(query.value(0).toLongLong(),
                       {query.value(1).toLongLong(), query.value(2).toLongLong(), query.value(3).toLongLong()});
    }
    // Numbers that far apart were never given out by this program: the file was changed by hand.
    if (!ChannelColumns::fit(*this))
        return storeError(SqliteCode::Corrupt, m_connection.path);
    return {};
}

HistoryCatalogue::Numbering::Numbering(HistoryCatalogue& catalogue)
    : m_catalogue(catalogue), m_addText(catalogue.m_connection.db()), m_addLook(catalogue.m_connection.db())
{
    m_addText.prepare(u"INSERT INTO texts(text) VALUES(?)"_s);
    m_addLook.prepare(u"INSERT INTO looks(audio, video, coding) VALUES(?, ?, ?)"_s);
}

template <typename Value>
qint64 HistoryCatalogue::Numbering::added(QSqlQuery& insert, NumberedTable<Value>& table, const Value& value)
{
    if (!insert.exec()) {
        m_error = insert.lastError();
        return 0;
    }
    const qint64 id = insert.lastInsertId().toLongLong();
    table.insert(id, value);
    return id;
}

qint64 HistoryCatalogue::Numbering::text(const QString& text)
{
    // Once an insert has failed, text() and look() return 0 without trying another, which keeps
    // the first error.
    if (m_error.isValid())
        return 0;
    if (const std::optional<qint64> found = m_catalogue.m_texts.id(text))
        return *found;
    m_addText.addBindValue(boundText(text));
    return added(m_addText, m_catalogue.m_texts, text);
}

qint64 HistoryCatalogue::Numbering::look(const ChannelRow& row)
{
    // The texts are numbered first, as a look is stored by their numbers; braces evaluate left to
    // right, so new ones are inserted as audio, video, coding. A failure leaves a 0 among them, so
    // the error is tested before the look is searched for or inserted.
    const Look look{text(row.cell(AudioCell)), text(row.cell(VideoCell)), text(row.cell(CodingCell))};
    if (m_error.isValid())
        return 0;
    if (const std::optional<qint64> found = m_catalogue.m_looks.id(look))
        return *found;
    m_addLook.addBindValue(look.audio);
    m_addLook.addBindValue(look.video);
    m_addLook.addBindValue(look.coding);
    return added(m_addLook, m_catalogue.m_looks, look);
}

} // namespace veltro::history
