#include "history/RunWriter.h"

#include "bases/RowPairing.h"
#include "history/ChannelColumns.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace veltro::history {

namespace {

// The language choices of two runs of a satellite show the same channels; a run that does not
// know its choice (a base taken in) goes with any.
bool sameView(const QString& a, const QString& b)
{
    return a.isEmpty() || b.isEmpty() || a == b;
}

QVariant orNull(qint64 id)
{
    return id != 0 ? QVariant(id) : QVariant(QMetaType(QMetaType::LongLong));
}

// Question marks for a statement's values, `count` of them between commas.
QString marks(std::size_t count)
{
    QString marks = u"?"_s.repeated(qsizetype(count));
    for (qsizetype i = qsizetype(count) - 1; i > 0; --i)
        marks.insert(i, u',');
    return marks;
}

} // namespace

RunWriter::RunWriter(const StoreConnection& connection, HistoryCatalogue& catalogue)
    : m_connection(connection), m_catalogue(catalogue)
{}

Outcome RunWriter::catchUp()
{
    if (QString error = m_catalogue.catchUp(); !error.isEmpty())
        return {error};
    if (m_generation == m_catalogue.generation())
        return {};
    m_charts.clear();
    // Finding the highest number reads every interval: only a writer, which numbers them, does.
    QSqlQuery query(m_connection.db());
    if (!query.exec(u"SELECT coalesce(max(seq), 0) + 1 FROM intervals"_s) || !query.next())
        return {m_connection.error(query.lastError())};
    m_nextSeq = query.value(0).toLongLong();
    m_generation = m_catalogue.generation();
    return {};
}

void RunWriter::forget()
{
    m_generation = -1;
    m_charts.clear();
}

Outcome RunWriter::record(const RunRecord& run)
{
    QSqlDatabase db = m_connection.db();
    QSqlQuery begin(db);
    if (!begin.exec(u"BEGIN IMMEDIATE"_s))
        return {m_connection.error(begin.lastError())};
    // Under the write lock, so that what is read now stays so until the run is written.
    const OpenChart* before = nullptr;
    Outcome done = catchUp();
    if (done)
        done = chartBefore(run.position, before);
    if (done) {
        RunPlan plan;
        done = write(run, *before, plan);
    }
    if (!done)
        QSqlQuery(db).exec(u"ROLLBACK"_s);
    return done;
}

Outcome RunWriter::chartBefore(int position, const OpenChart*& chart)
{
    auto cached = m_charts.find(position);
    if (cached == m_charts.end()) {
        OpenChart read;
        if (Outcome loaded = loadOpenChart(position, read); !loaded)
            return loaded;
        cached = m_charts.insert(position, std::move(read));
    }
    chart = &*cached;
    return {};
}

Outcome RunWriter::loadOpenChart(int position, OpenChart& chart) const
{
    QSqlQuery query(m_connection.db());
    query.setForwardOnly(true);
    query.prepare(u"SELECT languages FROM runs WHERE position = ? ORDER BY id DESC LIMIT 1"_s);
    query.addBindValue(position);
    if (!query.exec())
        return {m_connection.error(query.lastError())};
    chart = {};
    if (!query.next())
        return {};
    chart.hasRun = true;
    chart.languages = query.value(0).toString();
    const ChannelColumns columns(m_catalogue);
    query.prepare(u"SELECT id, seq, %1 FROM intervals WHERE position = ? AND end_run IS NULL ORDER BY seq"_s.arg(
        columns.select()));
    query.addBindValue(position);
    if (!query.exec())
        return {m_connection.error(query.lastError())};
    while (query.next()) {
        chart.ids.push_back(query.value(0).toLongLong());
        chart.seqs.push_back(query.value(1).toLongLong());
        chart.rows.append(columns.row(query, 2));
    }
    return {};
}

Outcome RunWriter::write(const RunRecord& run, const OpenChart& before, RunPlan& plan)
{
    // A run that knows no language choice, or whose only code is an empty "other" one, keeps an
    // empty text.
    const QString languages = run.counts.languages.join(u',');
    const bool view = before.hasRun && sameView(before.languages, languages);
    qint64 runId = 0;
    QSqlError error = insertRun(run, languages, runId);
    const std::optional<qint64> firstId = error.isValid() ? std::nullopt : nextIntervalId(error);
    if (firstId) {
        qint64 nextId = *firstId;
        plan = planRun(run.rows, before, view, m_nextSeq, nextId);
        error = insertIntervals(run, before, plan, runId);
    }
    if (!error.isValid())
        error = closeIntervals(runId, Superseded, plan.superseded);
    if (!error.isValid())
        error = closeIntervals(runId, plan.ending, plan.ended);
    if (QSqlQuery commit(m_connection.db()); !error.isValid() && !commit.exec(u"COMMIT"_s))
        error = commit.lastError();
    if (!error.isValid()) {
        m_charts[run.position] = chartAfter(plan, run.rows, languages);
        return {};
    }
    // What the run added to the catalogue, the numbering and the charts goes with the rollback:
    // all of it is read from the file again at the next question.
    m_catalogue.forget();
    return {m_connection.error(error)};
}

QSqlError RunWriter::insertRun(const RunRecord& run, const QString& languages, qint64& runId) const
{
    QSqlQuery query(m_connection.db());
    query.prepare(u"INSERT INTO satellites(position, name) VALUES(?, ?)"
                  " ON CONFLICT(position) DO UPDATE SET name = excluded.name WHERE name <> excluded.name"_s);
    query.addBindValue(run.position);
    query.addBindValue(boundText(run.satelliteName));
    if (!query.exec())
        return query.lastError();
    query.prepare(u"INSERT INTO runs(position, at, source, all_channels, in_languages, free_to_air, languages)"
                  " VALUES(?, ?, ?, ?, ?, ?, ?)"_s);
    for (const QVariant& value :
         {QVariant(run.position), QVariant(run.counts.at.toMSecsSinceEpoch()), QVariant(int(run.source)),
          QVariant(run.counts.allChannels), QVariant(run.counts.inLanguages), QVariant(run.counts.freeToAir),
          boundText(languages)})
        query.addBindValue(value);
    if (!query.exec())
        return query.lastError();
    runId = query.lastInsertId().toLongLong();
    return {};
}

// The intervals a run opens are numbered here and written many to a statement: one insert each
// would cost more than the rest of the run. The run holds the write lock, so no other program
// numbers an interval meanwhile.
std::optional<qint64> RunWriter::nextIntervalId(QSqlError& error) const
{
    QSqlQuery query(m_connection.db());
    if (!query.exec(u"SELECT coalesce(max(id), 0) + 1 FROM intervals"_s) || !query.next()) {
        error = query.lastError();
        return std::nullopt;
    }
    return query.value(0).toLongLong();
}

QSqlError RunWriter::insertIntervals(const RunRecord& run, const OpenChart& before, const RunPlan& plan, qint64 runId)
{
    // Binding and parsing grow faster than the values of a statement: a few intervals each.
    constexpr std::size_t Chunk = 16;
    HistoryCatalogue::Numbering numbers(m_catalogue);
    QSqlQuery insert(m_connection.db());
    std::size_t prepared = 0;
    for (std::size_t at = 0; at < plan.opened.size(); at += Chunk) {
        const std::size_t count = std::min(Chunk, plan.opened.size() - at);
        if (count != prepared) {
            QString values = (u"("_s + marks(10) + u"),"_s).repeated(qsizetype(count));
            values.chop(1);
            insert.prepare(u"INSERT INTO intervals(id, position, seq, transponder, name, look, first_run,"
                           " origin, previous, came_from) VALUES "_s +
                           values);
            prepared = count;
        }
        for (std::size_t k = at; k < at + count; ++k) {
            const RunPlan::Opened& o = plan.opened[k];
            const ChannelRow& row = run.rows.at(o.row);
            const bool moved = o.origin == MovedHere;
            for (const QVariant& value :
                 {QVariant(o.id), QVariant(run.position), QVariant(o.seq),
                  QVariant(numbers.text(row.cell(TransponderCell))), boundText(row.cell(NameCell)),
                  QVariant(numbers.look(row)), QVariant(runId), QVariant(int(o.origin)),
                  orNull(o.earlier != RowPairing::None ? before.ids[std::size_t(o.earlier)] : 0),
                  orNull(moved ? numbers.text(before.rows.at(o.earlier).cell(TransponderCell)) : 0)})
                insert.addBindValue(value);
            if (numbers.error().isValid())
                return numbers.error();
        }
        if (!insert.exec())
            return insert.lastError();
    }
    return {};
}

// Ends the intervals at the run, in statements of up to a few hundred each: a statement for
// many of them costs little more than one for each.
QSqlError RunWriter::closeIntervals(qint64 run, Ending ending, const std::vector<qint64>& ids) const
{
    constexpr std::size_t Chunk = 256;
    QSqlQuery query(m_connection.db());
    std::size_t prepared = 0;
    for (std::size_t at = 0; at < ids.size(); at += Chunk) {
        const std::size_t count = std::min(Chunk, ids.size() - at);
        if (count != prepared) {
            query.prepare(u"UPDATE intervals SET end_run = ?, ended = ? WHERE id IN (%1)"_s.arg(marks(count)));
            prepared = count;
        }
        query.addBindValue(run);
        query.addBindValue(int(ending));
        for (std::size_t i = at; i < at + count; ++i)
            query.addBindValue(ids[i]);
        if (!query.exec())
            return query.lastError();
    }
    return {};
}

} // namespace veltro::history
