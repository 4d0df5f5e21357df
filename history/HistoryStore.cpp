#include "history/HistoryStore.h"

#include "bases/BaseFile.h"
#include "bases/BaseRows.h"
#include "bases/Comparison.h"
#include "bases/RowPairing.h"
#include "history/HistoryError.h"
#include "history/HistorySchema.h"
#include "history/NumberedTable.h"
#include "table/ChannelTableModel.h"

#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <exception>
#include <numeric>
#include <optional>

using namespace Qt::StringLiterals;

namespace veltro::history {

namespace {

// How an interval began.
enum Origin : int {
    Appeared = 0,  // new on the chart
    MovedHere = 1, // the channel came from another transponder (previous: its interval there, came_from: that transponder)
    Continued = 2, // the same channel with other texts, an audio track added say: no event
    Start = 3,     // in the satellite's first run, or when the language choice changed: no event
};

// How an interval ended.
enum Ending : int {
    Superseded = 0, // a moved or continued interval follows it
    Gone = 1,       // the channel left the chart
    OutOfView = 2,  // left when the language choice changed: no event
};

// Looks are numbered below this while the file's numbers pair a look with a transponder in one.
constexpr qint64 LookSpan = qint64(1) << 24;

// A channel's audio, video and encryption, by the numbers of their texts.
struct Look
{
    qint64 audio = 0;
    qint64 video = 0;
    qint64 coding = 0;
    bool operator==(const Look&) const = default;
};

size_t qHash(const Look& look, size_t seed = 0)
{
    return qHashMulti(seed, look.audio, look.video, look.coding);
}

// The cells of a channel that an interval keeps; the number is the chart's, not the channel's.
constexpr std::array<int, 5> KeptCells{TransponderCell, NameCell, AudioCell, VideoCell, CodingCell};

ChannelRow chartRow(int number, const QString& transponder, const QString& name, const QString& audio,
                    const QString& video, const QString& coding)
{
    ChannelRow row;
    row.cells = {number > 0 ? QString::number(number) : QString(), transponder, name, audio, video, coding};
    row.pictures[NameCell] = CellPicture::Television;
    row.pictures[CodingCell] = coding == FreeToAirCoding ? CellPicture::FreeToAir : CellPicture::Encrypted;
    return row;
}

bool sameTexts(const ChannelRow& a, const ChannelRow& b)
{
    return std::all_of(KeptCells.begin(), KeptCells.end(), [&](int k) { return a.cellView(k) == b.cellView(k); });
}

// The language choices of two runs of a satellite show the same channels; a run that does not
// know its choice (a base taken in) goes with any.
bool sameView(const QString& a, const QString& b)
{
    return a.isEmpty() || b.isEmpty() || a == b;
}

qint64 startOf(QDate day)
{
    return day.startOfDay().toMSecsSinceEpoch();
}

// Ends the intervals at the run, in statements of up to a few hundred each.
QSqlError closeIntervals(const QSqlDatabase& db, qint64 run, Ending ending, const std::vector<qint64>& ids)
{
    constexpr std::size_t Chunk = 256;
    QSqlQuery query(db);
    std::size_t prepared = 0;
    for (std::size_t at = 0; at < ids.size(); at += Chunk) {
        const std::size_t count = std::min(Chunk, ids.size() - at);
        if (count != prepared) {
            QString marks = u"?"_s.repeated(qsizetype(count));
            for (qsizetype i = qsizetype(count) - 1; i > 0; --i)
                marks.insert(i, u',');
            query.prepare(u"UPDATE intervals SET end_run = ?, ended = ? WHERE id IN (%1)"_s.arg(marks));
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

// A text as SQL is given it: Qt binds a null QString (an empty cell, as a page's reading leaves
// it) as NULL, and the file's texts are never NULL. An empty text is a text like any other.
QVariant boundText(const QString& text)
{
    return text.isNull() ? QVariant(QString(u""_s)) : QVariant(text);
}

QString nextConnectionName()
{
    static QAtomicInt counter;
    return u"veltro-history-%1"_s.arg(counter.fetchAndAddRelaxed(1));
}

} // namespace

struct HistoryStore::State
{
    // A satellite's chart as its last run left it: its open intervals, in the order they pair off.
    struct Chart
    {
        QList<ChannelRow> rows;
        std::vector<qint64> ids;
        std::vector<qint64> seqs;
        QString languages;
        bool hasRun = false;
    };

    QString connection = nextConnectionName();
    QString path;
    bool open = false;
    bool isNew = false;
    Access access = Access::ReadWrite;
    std::chrono::milliseconds lockPatience = HistoryStore::DefaultLockPatience;
    NumberedTable<QString> texts;
    NumberedTable<Look> looks;
    qint64 nextSeq = 1;
    QHash<int, Chart> charts;
    // SQLite's count of other connections' commits when the above was last read.
    qint64 dataVersion = -1;

    QSqlDatabase db() const { return QSqlDatabase::database(connection, false); }
    QString error(const QSqlError& e) const { return storeError(e, path); }
    const QString& text(qint64 id) const { return texts.value(id); }

    // The columns a query reads a channel's row from, for rowFrom: the transponder, the name and
    // the look. Each column read costs an event about as much as SQLite's finding of it, so the
    // transponder and the look come as one number while the file's numbers leave room for it.
    // The name comes as its bytes: SQLite's own conversion of each to the driver's UTF-16 costs
    // an event read a tenth of its time, Qt's a fraction of that.
    struct ChannelColumns
    {
        bool paired = false;

        QString select() const
        {
            return paired ? u"transponder * %1 + look, CAST(name AS BLOB)"_s.arg(LookSpan)
                          : u"transponder, CAST(name AS BLOB), look"_s;
        }
        int count() const { return paired ? 2 : 3; }
    };
    ChannelColumns channelColumns() const
    {
        return {looks.maxId() < LookSpan && texts.maxId() < std::numeric_limits<qint64>::max() / LookSpan};
    }
    ChannelRow rowFrom(const QSqlQuery& query, int column, const ChannelColumns& columns) const
    {
        qint64 transponder = query.value(column).toLongLong();
        qint64 look = 0;
        if (columns.paired) {
            look = transponder % LookSpan;
            transponder /= LookSpan;
        } else {
            look = query.value(column + 2).toLongLong();
        }
        const Look& kept = looks.value(look);
        return chartRow(0, text(transponder), QString::fromUtf8(query.value(column + 1).toByteArray()),
                        text(kept.audio), text(kept.video), text(kept.coding));
    }

    Outcome loadTexts();
    // Reads again what is kept of the file here when another program (or another store) has
    // written to it since: its texts, the highest interval number, the satellites' last charts.
    std::optional<QString> catchUp();
    std::optional<QString> loadChart(int position, Chart& chart) const;
    // The run of a satellite that left the chart of that day: its last run on it or before; 0 when none.
    qint64 runOfDay(int position, QDate day) const;
    QList<ChannelRow> chartOfRun(int position, qint64 run) const;
};

Outcome HistoryStore::State::loadTexts()
{
    QSqlQuery query(db());
    query.setForwardOnly(true);
    if (!query.exec(u"SELECT id, text FROM texts"_s))
        return {error(query.lastError())};
    texts.clear();
    while (query.next()) {
        const qint64 id = query.value(0).toLongLong();
        const QString text = query.value(1).toString();
        texts.insert(id, text);
    }
    if (!query.exec(u"SELECT id, audio, video, coding FROM looks"_s))
        return {error(query.lastError())};
    looks.clear();
    while (query.next()) {
        looks.insert(query.value(0).toLongLong(),
                     {query.value(1).toLongLong(), query.value(2).toLongLong(), query.value(3).toLongLong()});
    }
    // Only a writer numbers intervals, and finding the highest number reads every interval: a
    // reader, such as the window, opens without it.
    if (access == Access::ReadOnly)
        return {};
    if (!query.exec(u"SELECT coalesce(max(seq), 0) + 1 FROM intervals"_s) || !query.next())
        return {error(query.lastError())};
    nextSeq = query.value(0).toLongLong();
    return {};
}

std::optional<QString> HistoryStore::State::catchUp()
{
    QSqlQuery query(db());
    if (!query.exec(u"PRAGMA data_version"_s) || !query.next())
        return error(query.lastError());
    const qint64 version = query.value(0).toLongLong();
    if (version == dataVersion)
        return std::nullopt;
    query.finish();
    charts.clear();
    if (const Outcome loaded = loadTexts(); !loaded)
        return loaded.error;
    dataVersion = version;
    return std::nullopt;
}

std::optional<QString> HistoryStore::State::loadChart(int position, Chart& chart) const
{
    QSqlQuery query(db());
    query.setForwardOnly(true);
    const ChannelColumns columns = channelColumns();
    query.prepare(u"SELECT languages FROM runs WHERE position = ? ORDER BY id DESC LIMIT 1"_s);
    query.addBindValue(position);
    if (!query.exec())
        return error(query.lastError());
    chart = {};
    if (!query.next())
        return std::nullopt;
    chart.hasRun = true;
    chart.languages = query.value(0).toString();
    query.prepare(u"SELECT id, seq, %1 FROM intervals WHERE position = ? AND end_run IS NULL ORDER BY seq"_s.arg(
        columns.select()));
    query.addBindValue(position);
    if (!query.exec())
        return error(query.lastError());
    while (query.next()) {
        chart.ids.push_back(query.value(0).toLongLong());
        chart.seqs.push_back(query.value(1).toLongLong());
        chart.rows.append(rowFrom(query, 2, columns));
    }
    return std::nullopt;
}

qint64 HistoryStore::State::runOfDay(int position, QDate day) const
{
    QSqlQuery query(db());
    query.setForwardOnly(true);
    query.prepare(u"SELECT id FROM runs WHERE position = ? AND at < ? ORDER BY at DESC, id DESC LIMIT 1"_s);
    query.addBindValue(position);
    query.addBindValue(startOf(day.addDays(1)));
    if (!query.exec() || !query.next())
        return 0;
    return query.value(0).toLongLong();
}

QList<ChannelRow> HistoryStore::State::chartOfRun(int position, qint64 run) const
{
    QList<ChannelRow> rows;
    if (run == 0)
        return rows;
    QSqlQuery query(db());
    query.setForwardOnly(true);
    const ChannelColumns columns = channelColumns();
    query.prepare(u"SELECT %1 FROM intervals WHERE position = ?"
                  " AND first_run <= ? AND (end_run IS NULL OR end_run > ?) ORDER BY seq"_s.arg(columns.select()));
    query.addBindValue(position);
    query.addBindValue(run);
    query.addBindValue(run);
    if (!query.exec())
        return rows;
    while (query.next())
        rows.append(rowFrom(query, 0, columns));
    return rows;
}

HistoryStore::HistoryStore() : d(std::make_unique<State>()) {}

HistoryStore::~HistoryStore()
{
    {
        QSqlDatabase db = d->db();
        if (db.isValid())
            db.close();
    }
    if (QSqlDatabase::contains(d->connection))
        QSqlDatabase::removeDatabase(d->connection);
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
    d->path = filesFolder + historyFileName();
    d->access = access;
    d->open = false;
    d->charts.clear();
    if (!QSqlDatabase::isDriverAvailable(u"QSQLITE"_s))
        return {missingDriverError()};
    const bool existed = QFileInfo::exists(d->path);
    if (access == Access::ReadOnly && !existed)
        return {missingFileError(d->path)};
    // The files folder is the program's to make (at its start); a history made elsewhere
    // would hide that it is missing.

    QSqlDatabase db =
        QSqlDatabase::contains(d->connection) ? d->db() : QSqlDatabase::addDatabase(u"QSQLITE"_s, d->connection);
    db.close();
    db.setDatabaseName(d->path);
    // Another Veltro writing a run holds the file for a moment; longer than that, it is said.
    const QString patience = u"QSQLITE_BUSY_TIMEOUT="_s + QString::number(d->lockPatience.count());
    db.setConnectOptions(access == Access::ReadOnly ? patience + u";QSQLITE_OPEN_READONLY"_s : patience);
    if (!db.open())
        return {d->error(db.lastError())};

    auto fail = [&](const QString& error) {
        db.close();
        return Outcome{error};
    };
    // The window asks for a year of one satellite's events at a time: the pages of it stay in
    // memory between questions rather than being read from the file again.
    QSqlQuery(db).exec(u"PRAGMA cache_size = -32768"_s);
    QString error;
    bool made = false;
    const int version = schema::versionOf(db, error, d->path);
    if (version < 0)
        return fail(error);
    if (version > schema::Current)
        return fail(newerVersionError(d->path));
    if (access == Access::ReadOnly) {
        if (version < schema::Current)
            return fail(olderVersionError(d->path));
    } else {
        QSqlQuery query(db);
        // The log beside the file lets the window read while a run is written; a run is safe
        // once written to it, and the file itself is brought up to date now and then.
        // Turning the file over to the log reads its first page and then takes the file whole;
        // SQLite does not wait for a program that writes between the two (two Veltros that
        // start at once on a new file), so it is tried again here for as long.
        const QDeadlineTimer deadline(d->lockPatience);
        while (!query.exec(u"PRAGMA journal_mode = WAL"_s)) {
            if (!isBusy(query.lastError()) || deadline.hasExpired())
                return fail(d->error(query.lastError()));
            QThread::msleep(10);
        }
        if (!query.exec(u"PRAGMA synchronous = NORMAL"_s))
            return fail(d->error(query.lastError()));
        if (const QString upgraded = schema::upgrade(db, made, d->path); !upgraded.isEmpty())
            return fail(upgraded);
        // A file that cannot be written, or that another program holds, is found now rather
        // than at the end of the first scan.
        if (!query.exec(u"BEGIN IMMEDIATE"_s))
            return fail(d->error(query.lastError()));
        query.exec(u"COMMIT"_s);
    }
    d->dataVersion = -1;
    if (const std::optional<QString> error = d->catchUp())
        return fail(*error);
    d->isNew = made;
    d->open = true;
    return {};
}

QString HistoryStore::path() const
{
    return d->path;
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
        return {storeError(QSqlError({}, {}, QSqlError::ConnectionError, u"8"_s), d->path)};
    QSqlDatabase db = d->db();
    QSqlQuery begin(db);
    if (!begin.exec(u"BEGIN IMMEDIATE"_s))
        return {d->error(begin.lastError())};
    // Under the write lock, so that what is read now stays so until the run is written.
    auto given = [&](const QString& error) {
        QSqlQuery(db).exec(u"ROLLBACK"_s);
        return Outcome{error};
    };
    if (const std::optional<QString> error = d->catchUp())
        return given(*error);
    auto cached = d->charts.find(run.position);
    if (cached == d->charts.end()) {
        State::Chart chart;
        if (const std::optional<QString> error = d->loadChart(run.position, chart))
            return given(*error);
        cached = d->charts.insert(run.position, std::move(chart));
    }
    const State::Chart& before = *cached;
    // A run that knows no language choice, or whose only code is an empty "other" one, keeps an
    // empty text.
    const QString languages = run.counts.languages.join(u',');
    const bool view = before.hasRun && sameView(before.languages, languages);

    // What this run added to the texts, the looks, the numbering and the chart kept here goes
    // with the rollback: all of it is read from the file again at the next question.
    auto fail = [&](const QSqlError& e) {
        d->dataVersion = -1;
        return given(d->error(e));
    };

    QSqlQuery query(db);
    query.prepare(u"INSERT INTO satellites(position, name) VALUES(?, ?)"
                  " ON CONFLICT(position) DO UPDATE SET name = excluded.name WHERE name <> excluded.name"_s);
    query.addBindValue(run.position);
    query.addBindValue(boundText(run.satelliteName));
    if (!query.exec())
        return fail(query.lastError());
    query.prepare(u"INSERT INTO runs(position, at, source, all_channels, in_languages, free_to_air, languages)"
                  " VALUES(?, ?, ?, ?, ?, ?, ?)"_s);
    for (const QVariant& value :
         {QVariant(run.position), QVariant(run.counts.at.toMSecsSinceEpoch()), QVariant(int(run.source)),
          QVariant(run.counts.allChannels), QVariant(run.counts.inLanguages), QVariant(run.counts.freeToAir),
          boundText(languages)})
        query.addBindValue(value);
    if (!query.exec())
        return fail(query.lastError());
    const qint64 runId = query.lastInsertId().toLongLong();

    QSqlQuery addText(db);
    addText.prepare(u"INSERT INTO texts(text) VALUES(?)"_s);
    QSqlError textError;
    auto textId = [&](const QString& text) -> qint64 {
        if (const std::optional<qint64> found = d->texts.id(text))
            return *found;
        addText.addBindValue(boundText(text));
        if (!addText.exec()) {
            textError = addText.lastError();
            return 0;
        }
        const qint64 id = addText.lastInsertId().toLongLong();
        d->texts.insert(id, text);
        return id;
    };
    QSqlQuery addLook(db);
    addLook.prepare(u"INSERT INTO looks(audio, video, coding) VALUES(?, ?, ?)"_s);
    auto lookId = [&](const ChannelRow& row) -> qint64 {
        const Look look{textId(row.cell(AudioCell)), textId(row.cell(VideoCell)), textId(row.cell(CodingCell))};
        if (textError.isValid())
            return 0;
        if (const std::optional<qint64> found = d->looks.id(look))
            return *found;
        addLook.addBindValue(look.audio);
        addLook.addBindValue(look.video);
        addLook.addBindValue(look.coding);
        if (!addLook.exec()) {
            textError = addLook.lastError();
            return 0;
        }
        const qint64 id = addLook.lastInsertId().toLongLong();
        d->looks.insert(id, look);
        return id;
    };
    // The intervals a run opens are numbered here and written many to a statement: one insert
    // each would cost more than the rest of the run. The run holds the write lock, so no other
    // program numbers an interval meanwhile.
    QSqlQuery nextId(db);
    if (!nextId.exec(u"SELECT coalesce(max(id), 0) + 1 FROM intervals"_s) || !nextId.next())
        return fail(nextId.lastError());
    qint64 newId = nextId.value(0).toLongLong();
    nextId.finish();
    struct Opened
    {
        qsizetype row;
        qint64 seq;
        Origin origin;
        qint64 previous; // 0: none
        qsizetype earlier; // the row of the previous chart it follows; None when none
    };
    std::vector<Opened> opened;

    State::Chart after;
    after.hasRun = true;
    after.languages = languages;
    struct Kept
    {
        qint64 seq;
        qint64 id;
        qsizetype row;
    };
    std::vector<Kept> kept;
    kept.reserve(std::size_t(run.rows.size()));

    // The intervals that end, closed together after the loop: a statement for many of them
    // costs little more than one for each.
    std::vector<qint64> superseded;
    std::vector<qint64> ended;
    const RowPairing pairing = pairRows(run.rows, before.rows);
    for (qsizetype i = 0; i < run.rows.size(); ++i) {
        const ChannelRow& row = run.rows.at(i);
        const qsizetype o = pairing.earlierOf[std::size_t(i)];
        qint64 seq = 0;
        qint64 id = 0;
        if (o != RowPairing::None && !pairing.moved[std::size_t(i)] && sameTexts(row, before.rows.at(o))) {
            seq = before.seqs[std::size_t(o)];
            id = before.ids[std::size_t(o)];
        } else if (o != RowPairing::None) {
            const bool moved = pairing.moved[std::size_t(i)];
            superseded.push_back(before.ids[std::size_t(o)]);
            seq = moved ? d->nextSeq++ : before.seqs[std::size_t(o)];
            id = newId++;
            opened.push_back({i, seq, moved ? MovedHere : Continued, before.ids[std::size_t(o)], o});
        } else {
            seq = d->nextSeq++;
            id = newId++;
            opened.push_back({i, seq, view ? Appeared : Start, 0, RowPairing::None});
        }
        kept.push_back({seq, id, i});
    }
    if (!opened.empty()) {
        // Binding and parsing grow faster than the values of a statement: a few intervals each.
        constexpr std::size_t Chunk = 16;
        QSqlQuery open(db);
        std::size_t prepared = 0;
        qint64 id = newId - qint64(opened.size());
        for (std::size_t at = 0; at < opened.size(); at += Chunk) {
            const std::size_t count = std::min(Chunk, opened.size() - at);
            if (count != prepared) {
                QString values = u"(?, ?, ?, ?, ?, ?, ?, ?, ?, ?),"_s.repeated(qsizetype(count));
                values.chop(1);
                open.prepare(u"INSERT INTO intervals(id, position, seq, transponder, name, look, first_run,"
                             " origin, previous, came_from) VALUES "_s + values);
                prepared = count;
            }
            for (std::size_t k = at; k < at + count; ++k) {
                const Opened& o = opened[k];
                const ChannelRow& row = run.rows.at(o.row);
                const qint64 transponder = textId(row.cell(TransponderCell));
                const qint64 look = lookId(row);
                const qint64 cameFrom =
                    o.origin == MovedHere ? textId(before.rows.at(o.earlier).cell(TransponderCell)) : 0;
                if (textError.isValid())
                    return fail(textError);
                open.addBindValue(id++);
                open.addBindValue(run.position);
                open.addBindValue(o.seq);
                open.addBindValue(transponder);
                open.addBindValue(boundText(row.cell(NameCell)));
                open.addBindValue(look);
                open.addBindValue(runId);
                open.addBindValue(int(o.origin));
                open.addBindValue(o.previous != 0 ? QVariant(o.previous) : QVariant(QMetaType(QMetaType::LongLong)));
                open.addBindValue(cameFrom != 0 ? QVariant(cameFrom) : QVariant(QMetaType(QMetaType::LongLong)));
            }
            if (!open.exec())
                return fail(open.lastError());
        }
    }
    for (const qsizetype o : pairing.gone)
        ended.push_back(before.ids[std::size_t(o)]);
    if (const QSqlError error = closeIntervals(db, runId, Superseded, superseded); error.isValid())
        return fail(error);
    if (const QSqlError error = closeIntervals(db, runId, view ? Gone : OutOfView, ended); error.isValid())
        return fail(error);
    if (!QSqlQuery(db).exec(u"COMMIT"_s))
        return fail(db.lastError().isValid() ? db.lastError() : QSqlError({}, {}, QSqlError::TransactionError));

    // The chart as a cold start would read it back: the open intervals by their order. Pairing
    // and comparing read only the kept cells, so the run's own rows stand for the stored ones.
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.seq < b.seq; });
    after.rows.reserve(qsizetype(kept.size()));
    after.ids.reserve(kept.size());
    after.seqs.reserve(kept.size());
    for (const Kept& k : kept) {
        after.rows.append(run.rows.at(k.row));
        after.ids.push_back(k.id);
        after.seqs.push_back(k.seq);
    }
    *cached = std::move(after);
    return {};
}

Outcome HistoryStore::seedFromBases(const QString& filesFolder, const QList<SeedBase>& satellites)
{
    for (const SeedBase& satellite : satellites) {
        std::optional<BaseContents> base;
        try {
            base = readBase(basePath(filesFolder, satellite.satelliteName));
        } catch (const std::exception&) {
            continue; // a base that cannot be read is left out; the window says so when it is chosen
        }
        if (!base)
            continue;
        RunRecord run;
        run.position = satellite.position;
        run.satelliteName = satellite.satelliteName;
        run.source = RunSource::Base;
        run.rows = oldRows(base->records);
        const QDate saved = QDate::fromString(baseDate(base->records, base->lastModified.date()), u"dd.MM.yyyy"_s);
        // The day the base was saved on; the hour is the file's when it was written that day.
        run.counts.at = base->lastModified.date() == saved || !saved.isValid() ? base->lastModified
                                                                               : QDateTime(saved, QTime(12, 0));
        run.counts.allChannels = int(run.rows.size());
        run.counts.inLanguages = int(run.rows.size());
        run.counts.freeToAir = int(std::count_if(run.rows.cbegin(), run.rows.cend(), [](const ChannelRow& row) {
            return row.cellView(CodingCell) == FreeToAirCoding;
        }));
        if (const Outcome recorded = record(run); !recorded)
            return recorded;
    }
    d->isNew = false;
    return {};
}

namespace {

QList<ChannelRow> rowsOf(const ChannelTableModel& table)
{
    QList<ChannelRow> rows;
    rows.reserve(table.count());
    for (int i = 0; i < table.count(); ++i)
        rows.append(table.row(i));
    return rows;
}

} // namespace

QList<SatelliteSpan> HistoryStore::satellites() const
{
    QList<SatelliteSpan> spans;
    if (!d->open)
        return spans;
    QSqlQuery query(d->db());
    query.setForwardOnly(true);
    if (!query.exec(u"SELECT r.position, coalesce(s.name, ''), min(r.at), max(r.at), count(*) FROM runs r"
                    " LEFT JOIN satellites s ON s.position = r.position GROUP BY r.position ORDER BY r.position"_s))
        return spans;
    while (query.next()) {
        SatelliteSpan span;
        span.position = query.value(0).toInt();
        span.satelliteName = query.value(1).toString();
        span.firstRun = QDateTime::fromMSecsSinceEpoch(query.value(2).toLongLong());
        span.lastRun = QDateTime::fromMSecsSinceEpoch(query.value(3).toLongLong());
        span.runs = query.value(4).toInt();
        spans.append(span);
    }
    return spans;
}

QList<RunCounts> HistoryStore::counts(int position) const
{
    QList<RunCounts> points;
    if (!d->open)
        return points;
    QSqlQuery query(d->db());
    query.setForwardOnly(true);
    query.prepare(u"SELECT at, all_channels, in_languages, free_to_air, languages FROM runs WHERE position = ?"
                  " ORDER BY id"_s);
    query.addBindValue(position);
    if (!query.exec())
        return points;
    // Runs repeat one language choice for years: one list for all of them.
    QString lastLanguages;
    QStringList lastList;
    while (query.next()) {
        RunCounts point;
        point.at = QDateTime::fromMSecsSinceEpoch(query.value(0).toLongLong());
        point.allChannels = query.value(1).toInt();
        point.inLanguages = query.value(2).toInt();
        point.freeToAir = query.value(3).toInt();
        const QString languages = query.value(4).toString();
        if (languages != lastLanguages) {
            lastLanguages = languages;
            lastList = languages.isEmpty() ? QStringList() : languages.split(u',');
        }
        point.languages = lastList;
        points.append(std::move(point));
    }
    return points;
}

QList<HistoryEvent> HistoryStore::events(int position, QDate since, QDate until) const
{
    QList<HistoryEvent> events;
    // Texts that a writer added since are read in first.
    if (!d->open || d->catchUp())
        return events;
    QSqlQuery query(d->db());
    query.setForwardOnly(true);
    query.prepare(u"SELECT id, at FROM runs WHERE position = ? AND at >= ? AND at < ? ORDER BY id"_s);
    query.addBindValue(position);
    query.addBindValue(since.isValid() ? startOf(since) : std::numeric_limits<qint64>::min());
    query.addBindValue(until.isValid() ? startOf(until.addDays(1)) : std::numeric_limits<qint64>::max());
    if (!query.exec())
        return events;
    // The runs in id order, so that an interval's run is found by halving.
    std::vector<qint64> runIds;
    QList<QDateTime> runTimes;
    while (query.next()) {
        runIds.push_back(query.value(0).toLongLong());
        runTimes.append(QDateTime::fromMSecsSinceEpoch(query.value(1).toLongLong()));
    }
    if (runIds.empty())
        return events;
    const qint64 first = runIds.front();
    const qint64 last = runIds.back();
    auto runIndex = [&](qint64 run) -> qsizetype {
        const auto found = std::lower_bound(runIds.cbegin(), runIds.cend(), run);
        return found == runIds.cend() || *found != run ? -1 : qsizetype(found - runIds.cbegin());
    };

    // Each query reads its events in their order, by run and then by the channel's place on the
    // chart, as the indexes hold them; the two are merged so that a run shows what appeared, then
    // what went, then what moved.
    // Within a kind the queries' order holds, so the merge looks at the run and the kind alone.
    struct Key
    {
        qsizetype run;
        int kind;
        auto operator<=>(const Key&) const = default;
    };
    std::vector<Key> begunKeys;
    QList<HistoryEvent> begun;
    // The run and the origin come in one column too (see ChannelColumns); an origin is below 4.
    const State::ChannelColumns columns = d->channelColumns();
    query.prepare(u"SELECT first_run * 4 + origin, %1, came_from FROM intervals"
                  " WHERE position = ? AND first_run BETWEEN ? AND ? AND origin IN (?, ?)"
                  " ORDER BY first_run, origin, seq"_s.arg(columns.select()));
    for (const QVariant& value :
         {QVariant(position), QVariant(first), QVariant(last), QVariant(int(Appeared)), QVariant(int(MovedHere))})
        query.addBindValue(value);
    if (query.exec()) {
        while (query.next()) {
            const qint64 runAndOrigin = query.value(0).toLongLong();
            const qsizetype run = runIndex(runAndOrigin >> 2);
            if (run < 0)
                continue;
            const bool moved = (runAndOrigin & 3) == MovedHere;
            HistoryEvent& event = begun.emplace_back();
            event.at = runTimes.at(run);
            event.kind = moved ? EventKind::Moved : EventKind::Appeared;
            event.row = d->rowFrom(query, 1, columns);
            if (moved)
                event.fromTransponder = d->text(query.value(1 + columns.count()).toLongLong());
            begunKeys.push_back({run, moved ? 2 : 0});
        }
    }
    std::vector<Key> goneKeys;
    QList<HistoryEvent> gone;
    query.prepare(u"SELECT end_run, %1 FROM intervals"
                  " WHERE position = ? AND end_run BETWEEN ? AND ? AND ended = ? ORDER BY end_run, seq"_s.arg(
                      columns.select()));
    for (const QVariant& value : {QVariant(position), QVariant(first), QVariant(last), QVariant(int(Gone))})
        query.addBindValue(value);
    if (query.exec()) {
        while (query.next()) {
            const qsizetype run = runIndex(query.value(0).toLongLong());
            if (run < 0)
                continue;
            HistoryEvent& event = gone.emplace_back();
            event.at = runTimes.at(run);
            event.kind = EventKind::Gone;
            event.row = d->rowFrom(query, 1, columns);
            goneKeys.push_back({run, 1});
        }
    }
    events.reserve(begun.size() + gone.size());
    std::size_t b = 0;
    std::size_t g = 0;
    while (b < begunKeys.size() || g < goneKeys.size()) {
        if (g == goneKeys.size() || (b < begunKeys.size() && begunKeys[b] < goneKeys[g]))
            events.append(std::move(begun[qsizetype(b++)]));
        else
            events.append(std::move(gone[qsizetype(g++)]));
    }
    return events;
}

QList<ChannelRow> HistoryStore::chartAt(int position, QDate day) const
{
    if (!d->open || d->catchUp())
        return {};
    // Numbered and ordered as a scan leaves its table: sorted by transponder.
    ChannelTableModel table;
    const QList<ChannelRow> rows = d->chartOfRun(position, d->runOfDay(position, day));
    table.reserve(int(rows.size()));
    for (const ChannelRow& row : rows)
        table.appendRow(row);
    table.sortByColumn(ChannelTableModel::TransponderColumn);
    return rowsOf(table);
}

QList<ChannelRow> HistoryStore::changesBetween(int position, QDate first, QDate second) const
{
    if (!d->open)
        return {};
    // The later chart is the scan, the earlier one its base, read back as a base gives its rows.
    ChannelTableModel table;
    for (const ChannelRow& row : chartAt(position, second))
        table.appendRow(row);
    QList<ChannelRow> old = chartAt(position, first);
    for (ChannelRow& row : old)
        row.pictures = {};
    compareWithBase(table, old);
    return rowsOf(table);
}

} // namespace veltro::history
