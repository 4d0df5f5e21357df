#include "history/HistoryStore.h"

#include "history/BaseRun.h"
#include "history/HistoryCatalogue.h"
#include "history/HistoryError.h"
#include "history/HistoryQueries.h"
#include "history/HistorySchema.h"
#include "history/RunWriter.h"
#include "history/StoreConnection.h"

#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

using namespace Qt::StringLiterals;

namespace veltro::history {

namespace {

QString nextConnectionName()
{
    static QAtomicInt counter;
    return u"veltro-history-%1"_s.arg(counter.fetchAndAddRelaxed(1));
}

} // namespace

// The connection, and the three parts that work on it: the catalogue of texts and looks, the
// writer of runs and the questions.
struct HistoryStore::State
{
    StoreConnection connection{nextConnectionName(), {}};
    bool open = false;
    bool isNew = false;
    Access access = Access::ReadWrite;
    std::chrono::milliseconds lockPatience = HistoryStore::DefaultLockPatience;
    HistoryCatalogue catalogue{connection};
    RunWriter writer{connection, catalogue};
    HistoryQueries queries{connection, catalogue};

    QSqlDatabase connect();
    // Checks the file's version and, for a writer, brings it up to date and readies it.
    Outcome prepare(QSqlDatabase& db, bool& made);
    Outcome prepareForWriting(QSqlDatabase& db, bool& made);
};

QSqlDatabase HistoryStore::State::connect()
{
    QSqlDatabase db = QSqlDatabase::contains(connection.name)
                          ? connection.db()
                          : QSqlDatabase::addDatabase(u"QSQLITE"_s, connection.name);
    db.close();
    db.setDatabaseName(connection.path);
    // Another Veltro writing a run holds the file for a moment; longer than that, it is said.
    const QString patience = u"QSQLITE_BUSY_TIMEOUT="_s + QString::number(lockPatience.count());
    db.setConnectOptions(access == Access::ReadOnly ? patience + u";QSQLITE_OPEN_READONLY"_s : patience);
    return db;
}

Outcome HistoryStore::State::prepare(QSqlDatabase& db, bool& made)
{
    QString error;
    const int version = schema::versionOf(db, error, connection.path);
    if (version < 0)
        return {error};
    if (version > schema::Current)
        return {newerVersionError(connection.path)};
    if (access == Access::ReadWrite)
        return prepareForWriting(db, made);
    if (version < schema::Current)
        return {olderVersionError(connection.path)};
    return {};
}

Outcome HistoryStore::State::prepareForWriting(QSqlDatabase& db, bool& made)
{
    QSqlQuery query(db);
    // The log beside the file lets the window read while a run is written; a run is safe once
    // written to it, and the file itself is brought up to date now and then.
    // Turning the file over to the log reads its first page and then takes the file whole;
    // SQLite does not wait for a program that writes between the two (two Veltros that start at
    // once on a new file), so it is tried again here for as long.
    const QDeadlineTimer deadline(lockPatience);
    while (!query.exec(u"PRAGMA journal_mode = WAL"_s)) {
        if (!isBusy(query.lastError()) || deadline.hasExpired())
            return {connection.error(query.lastError())};
        QThread::msleep(10);
    }
    if (!query.exec(u"PRAGMA synchronous = NORMAL"_s))
        return {connection.error(query.lastError())};
    if (const QString upgraded = schema::upgrade(db, made, connection.path); !upgraded.isEmpty())
        return {upgraded};
    // A file that cannot be written, or that another program holds, is found now rather than at
    // the end of the first scan.
    if (!query.exec(u"BEGIN IMMEDIATE"_s))
        return {connection.error(query.lastError())};
    query.exec(u"COMMIT"_s);
    return {};
}

HistoryStore::HistoryStore() : d(std::make_unique<State>()) {}

HistoryStore::~HistoryStore()
{
    {
        QSqlDatabase db = d->connection.db();
        if (db.isValid())
            db.close();
    }
    if (QSqlDatabase::contains(d->connection.name))
        QSqlDatabase::removeDatabase(d->connection.name);
}

QString historyFileName()
{
    return u"history.sqlite"_s;
}

void HistoryStore::setLockPatience(std::chrono::milliseconds patience)
{
    d->lockPatience = patience;
}

Outcome HistoryStore::open(const QString& filesFolder, Access access)
{
    d->connection.path = filesFolder + historyFileName();
    d->access = access;
    d->open = false;
    d->catalogue.forget();
    d->writer.forget();
    if (!QSqlDatabase::isDriverAvailable(u"QSQLITE"_s))
        return {missingDriverError()};
    // The files folder is the program's to make (at its start); a history made elsewhere would
    // hide that it is missing.
    if (access == Access::ReadOnly && !QFileInfo::exists(d->connection.path))
        return {missingFileError(d->connection.path)};
    QSqlDatabase db = d->connect();
    if (!db.open())
        return {d->connection.error(db.lastError())};
    // The window asks for a year of one satellite's events at a time: the pages of it stay in
    // memory between questions rather than being read from the file again.
    QSqlQuery(db).exec(u"PRAGMA cache_size = -32768"_s);
    bool made = false;
    Outcome ready = d->prepare(db, made);
    if (ready && access == Access::ReadWrite)
        ready = d->writer.catchUp();
    else if (ready)
        ready = {d->catalogue.catchUp()};
    if (!ready) {
        db.close();
        return ready;
    }
    d->isNew = made;
    d->open = true;
    return {};
}

QString HistoryStore::path() const
{
    return d->connection.path;
}

bool HistoryStore::isOpen() const
{
    return d->open;
}

bool HistoryStore::isNew() const
{
    return d->isNew;
}

int HistoryStore::currentVersion()
{
    return schema::Current;
}

Outcome HistoryStore::record(const RunRecord& run)
{
    if (!d->open || d->access != Access::ReadWrite)
        return {storeError(SqliteCode::ReadOnly, d->connection.path)};
    return d->writer.record(run);
}

Outcome HistoryStore::seedFromBases(const QString& filesFolder, const QList<SeedBase>& satellites)
{
    for (const SeedBase& satellite : satellites) {
        const std::optional<RunRecord> run = baseRun(filesFolder, satellite);
        if (!run)
            continue;
        if (const Outcome recorded = record(*run); !recorded)
            return recorded;
    }
    d->isNew = false;
    return {};
}

QList<SatelliteSpan> HistoryStore::satellites() const
{
    return d->open ? d->queries.satellites() : QList<SatelliteSpan>();
}

QList<RunCounts> HistoryStore::counts(int position) const
{
    return d->open ? d->queries.counts(position) : QList<RunCounts>();
}

QList<HistoryEvent> HistoryStore::events(int position, QDate since, QDate until) const
{
    return d->open ? d->queries.events(position, since, until) : QList<HistoryEvent>();
}

QList<ChannelRow> HistoryStore::chartAt(int position, QDate day) const
{
    return d->open ? d->queries.chartAt(position, day) : QList<ChannelRow>();
}

QList<ChannelRow> HistoryStore::changesBetween(int position, QDate first, QDate second) const
{
    return d->open ? d->queries.changesBetween(position, first, second) : QList<ChannelRow>();
}

} // namespace veltro::history
