#include "history/HistoryStore.h"

#include "HistoryRows.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <semaphore>
#include <thread>

using namespace Qt::StringLiterals;
using namespace veltro;
using namespace veltro::history;
using namespace historytest;

namespace {

// A connection of the test's own to the file, as another program would hold it.
class OtherConnection
{
public:
    explicit OtherConnection(const QString& path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, Name);
        db.setDatabaseName(path);
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
    }
    ~OtherConnection()
    {
        QSqlDatabase::database(Name).close();
        QSqlDatabase::removeDatabase(Name);
    }

    void exec(const QString& statement)
    {
        QSqlQuery query(QSqlDatabase::database(Name));
        QVERIFY2(query.exec(statement), qPrintable(statement + u": "_s + query.lastError().text()));
    }
    QVariant value(const QString& statement)
    {
        QSqlQuery query(QSqlDatabase::database(Name));
        if (!query.exec(statement) || !query.next())
            return {};
        return query.value(0);
    }
    // The file's tables and indexes as SQLite keeps their definitions.
    QStringList schema()
    {
        QSqlQuery query(QSqlDatabase::database(Name));
        QStringList definitions;
        if (query.exec(u"SELECT sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY name"_s))
            while (query.next())
                definitions.append(query.value(0).toString());
        return definitions;
    }

private:
    static inline const QString Name = u"other"_s;
};

// What the first two versions have alike: the satellites and the runs, two of Hot Bird.
QStringList runsOfVersions1And2()
{
    return {
        u"CREATE TABLE satellites(position INTEGER PRIMARY KEY, name TEXT NOT NULL)"_s,
        u"CREATE TABLE runs(id INTEGER PRIMARY KEY, position INTEGER NOT NULL, at INTEGER NOT NULL,"
        " source INTEGER NOT NULL, all_channels INTEGER NOT NULL, in_languages INTEGER NOT NULL,"
        " free_to_air INTEGER NOT NULL, languages TEXT NOT NULL)"_s,
        u"CREATE INDEX runs_of_satellite ON runs(position, at)"_s,
        u"INSERT INTO satellites VALUES(13, 'Hot Bird 13.0°E')"_s,
        u"INSERT INTO runs VALUES(1, 13, %1, 1, 4, 2, 2, 'rus')"_s.arg(FirstDay.toMSecsSinceEpoch()),
        u"INSERT INTO runs VALUES(2, 13, %1, 1, 2, 1, 1, 'rus')"_s.arg(FirstDay.addDays(1).toMSecsSinceEpoch()),
    };
}

// The texts numbered in a table of their own and the intervals naming them, as the second and
// third versions have them; the table of intervals named in quotes, as SQLite writes a renamed
// table's name.
QStringList tablesOfVersions2And3()
{
    return {
        u"CREATE TABLE texts(id INTEGER PRIMARY KEY, text TEXT NOT NULL UNIQUE)"_s,
        u"CREATE TABLE \"intervals\"(id INTEGER PRIMARY KEY, position INTEGER NOT NULL, seq INTEGER NOT NULL,"
        " transponder INTEGER NOT NULL, name TEXT NOT NULL, audio INTEGER NOT NULL, video INTEGER NOT NULL,"
        " coding INTEGER NOT NULL, first_run INTEGER NOT NULL, end_run INTEGER, origin INTEGER NOT NULL,"
        " ended INTEGER, previous INTEGER)"_s,
    };
}

// The file as the first version of the program left it: on the second run B went and A moved,
// with the texts in the channels' own rows.
void writeVersion1(const QString& path)
{
    OtherConnection db(path);
    for (const QString& statement : runsOfVersions1And2() + QStringList{
             u"CREATE TABLE intervals(id INTEGER PRIMARY KEY, position INTEGER NOT NULL, seq INTEGER NOT NULL,"
             " transponder TEXT NOT NULL, name TEXT NOT NULL, audio TEXT NOT NULL, video TEXT NOT NULL,"
             " coding TEXT NOT NULL, first_run INTEGER NOT NULL, end_run INTEGER, origin INTEGER NOT NULL,"
             " ended INTEGER, previous INTEGER)"_s,
             u"CREATE INDEX intervals_begun ON intervals(position, first_run)"_s,
             u"CREATE INDEX intervals_ended ON intervals(position, end_run)"_s,
             u"INSERT INTO intervals VALUES(1, 13, 1, 'T1', 'A', 'rus', 'V', 'идет открыто', 1, 2, 3, 0, NULL)"_s,
             u"INSERT INTO intervals VALUES(2, 13, 2, 'T1', 'B', 'rus', 'V', 'идет открыто', 1, 2, 3, 1, NULL)"_s,
             u"INSERT INTO intervals VALUES(3, 13, 3, 'T2', 'A', 'rus', 'V', 'идет открыто', 2, NULL, 1, NULL, 1)"_s,
             u"PRAGMA user_version = 1"_s,
         })
        db.exec(statement);
}

// The same history as the second version left it.
void writeVersion2(const QString& path)
{
    OtherConnection db(path);
    for (const QString& statement : runsOfVersions1And2() + tablesOfVersions2And3() + QStringList{
             u"CREATE INDEX intervals_begun ON intervals(position, first_run)"_s,
             u"CREATE INDEX intervals_ended ON intervals(position, end_run)"_s,
             u"INSERT INTO texts VALUES(1, 'T1'), (2, 'rus'), (3, 'V'), (4, 'идет открыто'), (5, 'T2')"_s,
             u"INSERT INTO intervals VALUES(1, 13, 1, 1, 'A', 2, 3, 4, 1, 2, 3, 0, NULL)"_s,
             u"INSERT INTO intervals VALUES(2, 13, 2, 1, 'B', 2, 3, 4, 1, 2, 3, 1, NULL)"_s,
             u"INSERT INTO intervals VALUES(3, 13, 3, 5, 'A', 2, 3, 4, 2, NULL, 1, NULL, 1)"_s,
             u"PRAGMA user_version = 2"_s,
         })
        db.exec(statement);
}

// The history as the third version left it, with the intervals' indexes covering the events'
// columns; Б, named in Cyrillic, has audio of its own under a number far beyond the others, as a
// file mended by hand may have it.
void writeVersion3(const QString& path)
{
    OtherConnection db(path);
    for (const QString& statement : runsOfVersions1And2() + tablesOfVersions2And3() + QStringList{
             u"CREATE INDEX intervals_begun ON intervals(position, first_run, origin, seq, transponder, name, audio,"
             " video, coding, previous, end_run)"_s,
             u"CREATE INDEX intervals_ended ON intervals(position, end_run, seq, ended, transponder, name, audio,"
             " video, coding)"_s,
             u"INSERT INTO texts VALUES(1, 'T1'), (2, 'rus'), (3, 'V'), (4, 'идет открыто'), (5, 'T2'),"
             " (1000000, 'rus, eng')"_s,
             u"INSERT INTO intervals VALUES(1, 13, 1, 1, 'A', 2, 3, 4, 1, 2, 3, 0, NULL)"_s,
             u"INSERT INTO intervals VALUES(2, 13, 2, 1, 'Б', 1000000, 3, 4, 1, 2, 3, 1, NULL)"_s,
             u"INSERT INTO intervals VALUES(3, 13, 3, 5, 'A', 2, 3, 4, 2, NULL, 1, NULL, 1)"_s,
             u"PRAGMA user_version = 3"_s,
         })
        db.exec(statement);
}

} // namespace

class HistoryFileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void migrates_data();
    void migrates();
    void leavesAFileOfANewerVersion();
    void damagedFileIsSaid();
    void lockedFileIsSaidAndNothingIsHalfWritten();
    void newFileTakenForAMoment_isWaitedFor();
    void runFailingHalfWay_leavesNoTextBehind();
    void readOnlyFileIsSaid();
    void writesAheadLog();
    void looksNumberedHigh_readAlike();
    void numbersNoRunGivesOut_fileIsSaidDamaged();
    void emptyCells_areTextsLikeAnyOther_data();
    void emptyCells_areTextsLikeAnyOther();
};

void HistoryFileTest::migrates_data()
{
    QTest::addColumn<int>("from");
    QTest::newRow("empty file") << 0;
    QTest::newRow("version 1") << 1;
    QTest::newRow("version 2") << 2;
    QTest::newRow("version 3") << 3;
}

// From every earlier version the file ends at the current one with its history whole, and the
// next run goes on from it.
void HistoryFileTest::migrates()
{
    QFETCH(int, from);
    QTemporaryDir folder;
    const QString files = folder.path() + u'/';
    QStringList expected;
    if (from == 0) {
        QFile empty(files + historyFileName());
        QVERIFY(empty.open(QIODevice::WriteOnly));
    } else {
        const std::array writers{writeVersion1, writeVersion2, writeVersion3};
        writers.at(std::size_t(from - 1))(files + historyFileName());
        // The third version's Б has audio of its own, which the fourth keeps as a look apart.
        expected = QStringList{from == 3 ? u"1 - Б@T1@rus, eng"_s : u"1 - B@T1@rus"_s, u"1 > A@T1>T2"_s};
    }

    {
        HistoryStore store;
        const Outcome opened = store.open(files);
        QVERIFY2(opened, qPrintable(opened.error));
        QCOMPARE(store.isNew(), from == 0);
        QCOMPARE(outline(store.events(13)), expected);
        QVERIFY(store.record(run(2, u"A@T2 C@T3"_s)));
        expected.append(u"2 + C@T3"_s);
        if (from == 0)
            expected = QStringList{};
        QCOMPARE(outline(store.events(13)), expected);
    }
    QTemporaryDir fresh;
    {
        HistoryStore store;
        QVERIFY(store.open(fresh.path() + u'/'));
    }
    QStringList freshSchema;
    {
        OtherConnection db(fresh.path() + u'/' + historyFileName());
        freshSchema = db.schema();
    }
    OtherConnection db(files + historyFileName());
    QCOMPARE(db.value(u"PRAGMA user_version"_s).toInt(), HistoryStore::currentVersion());
    QCOMPARE(db.value(u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
    // A migrated file is the file a new one is, so that it is read as fast.
    QCOMPARE(db.schema(), freshSchema);
}

void HistoryFileTest::leavesAFileOfANewerVersion()
{
    QTemporaryDir folder;
    const QString path = folder.path() + u"/"_s + historyFileName();
    {
        OtherConnection db(path);
        db.exec(u"CREATE TABLE later(x)"_s);
        db.exec(u"PRAGMA user_version = %1"_s.arg(HistoryStore::currentVersion() + 1));
    }
    HistoryStore store;
    const Outcome opened = store.open(folder.path() + u'/');
    QVERIFY(!opened);
    QVERIFY2(opened.error.contains(u"более новой версией"_s), qPrintable(opened.error));
    QVERIFY(!store.record(run(0, u"A"_s)));
    OtherConnection db(path);
    QCOMPARE(db.value(u"PRAGMA user_version"_s).toInt(), HistoryStore::currentVersion() + 1);
}

void HistoryFileTest::damagedFileIsSaid()
{
    QTemporaryDir folder;
    const QString path = folder.path() + u"/"_s + historyFileName();
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(8192, 'x'));
    file.close();

    HistoryStore store;
    const Outcome opened = store.open(folder.path() + u'/');
    QVERIFY(!opened);
    QVERIFY2(opened.error.contains(u"повреждён"_s), qPrintable(opened.error));
    QVERIFY(opened.error.contains(QDir::toNativeSeparators(path)));
    QVERIFY(store.satellites().isEmpty());
    QVERIFY(store.events(13).isEmpty());
    QCOMPARE(QFileInfo(path).size(), 8192); // left for the user to look at or delete
}

void HistoryFileTest::lockedFileIsSaidAndNothingIsHalfWritten()
{
    QTemporaryDir folder;
    const QString files = folder.path() + u'/';
    // Held for good by the other connection: no need to wait the program's half a minute.
    constexpr std::chrono::milliseconds Patience{300};
    HistoryStore store;
    store.setLockPatience(Patience);
    QVERIFY(store.open(files));
    QVERIFY(store.record(run(0, u"A B"_s)));
    {
        OtherConnection other(files + historyFileName());
        other.exec(u"BEGIN EXCLUSIVE"_s);
        const Outcome recorded = store.record(run(1, u"A C"_s));
        QVERIFY(!recorded);
        QVERIFY2(recorded.error.contains(u"занят"_s), qPrintable(recorded.error));

        HistoryStore second;
        second.setLockPatience(Patience);
        const Outcome opened = second.open(files);
        QVERIFY(!opened);
        QVERIFY2(opened.error.contains(u"занят"_s), qPrintable(opened.error));
        other.exec(u"ROLLBACK"_s);
    }
    QCOMPARE(store.counts(13).size(), 1);
    QVERIFY(store.events(13).isEmpty());
    QVERIFY(store.record(run(2, u"A C"_s)));
    QCOMPARE(outline(store.events(13)), (QStringList{u"2 + C@T1"_s, u"2 - B@T1@rus"_s}));
}

// Two programs that start at once on a file neither has made: the second finds the first writing
// its very first page, before the file has its log, and waits its turn rather than giving up.
void HistoryFileTest::newFileTakenForAMoment_isWaitedFor()
{
    QTemporaryDir folder;
    const QString files = folder.path() + u'/';
    std::binary_semaphore taken{0};
    std::thread first([&] {
        const QString name = u"first"_s;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
            db.setDatabaseName(files + historyFileName());
            if (db.open()) {
                QSqlQuery query(db);
                query.exec(u"BEGIN IMMEDIATE"_s);
                taken.release();
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                query.exec(u"COMMIT"_s);
            } else {
                taken.release();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    });
    taken.acquire();
    HistoryStore store;
    const Outcome opened = store.open(files);
    first.join();
    QVERIFY2(opened, qPrintable(opened.error));
    QVERIFY(store.record(run(0, u"A B"_s)));
    QCOMPARE(store.counts(13).size(), 1);
}

// A run that fails after it wrote texts of its own takes them back with it: the next run, which
// has the same texts, writes them again, and a later reader finds every one.
void HistoryFileTest::runFailingHalfWay_leavesNoTextBehind()
{
    QTemporaryDir folder;
    const QString files = folder.path() + u'/';
    HistoryStore store;
    QVERIFY(store.open(files));
    QVERIFY(store.record(run(0, u"A@T1"_s)));
    {
        OtherConnection other(files + historyFileName());
        other.exec(u"CREATE TRIGGER refuse BEFORE INSERT ON intervals WHEN NEW.name = 'X'"
                   " BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    }
    QVERIFY(!store.record(run(1, u"A@T1 X@T9@fra"_s)));
    QVERIFY(store.record(run(2, u"A@T1 B@T9@fra"_s)));
    const QStringList expected{u"2 + B@T9"_s};
    QCOMPARE(outline(store.events(13)), expected);
    HistoryStore reader;
    QVERIFY(reader.open(files, HistoryStore::Access::ReadOnly));
    QCOMPARE(outline(reader.events(13)), expected);
    QCOMPARE(reader.chartAt(13, FirstDay.date().addDays(2)).at(1).cell(AudioCell), u"fra"_s);
}

void HistoryFileTest::readOnlyFileIsSaid()
{
    QTemporaryDir folder;
    const QString files = folder.path() + u'/';
    {
        HistoryStore store;
        QVERIFY(store.open(files));
        QVERIFY(store.record(run(0, u"A"_s)));
    }
    QVERIFY(QFile::setPermissions(files + historyFileName(), QFile::ReadOwner | QFile::ReadUser));
    // The superuser writes to read-only files, and so does wine run by it.
    if (QFile probe(files + historyFileName()); probe.open(QIODevice::ReadWrite))
        QSKIP("Read-only files are written all the same here");
    HistoryStore store;
    const Outcome opened = store.open(files);
    QVERIFY(!opened);
    QVERIFY2(opened.error.contains(u"только для чтения"_s), qPrintable(opened.error));
    // Read-only, it is still read.
    HistoryStore reader;
    QVERIFY(reader.open(files, HistoryStore::Access::ReadOnly));
    QCOMPARE(reader.counts(13).size(), 1);
}

void HistoryFileTest::writesAheadLog()
{
    QTemporaryDir folder;
    HistoryStore store;
    QVERIFY(store.open(folder.path() + u'/'));
    OtherConnection db(store.path());
    QCOMPARE(db.value(u"PRAGMA journal_mode"_s).toString(), u"wal"_s);
}

// Events are read with a channel's transponder and look paired in one number; a file whose looks
// are numbered higher than the pairing's least span (mended by hand, or very old) is read alike.
void HistoryFileTest::looksNumberedHigh_readAlike()
{
    QTemporaryDir folder;
    const QString files = folder.path() + u'/';
    const QStringList expected{u"1 - B@T1@rus"_s, u"1 > A@T1>T2"_s, u"2 + C@T3"_s};
    {
        HistoryStore store;
        QVERIFY(store.open(files));
        QVERIFY(store.record(run(0, u"A@T1 B@T1"_s)));
        QVERIFY(store.record(run(1, u"A@T2"_s)));
        QVERIFY(store.record(run(2, u"A@T2 C@T3@eng"_s)));
        QCOMPARE(outline(store.events(13)), expected);
    }
    {
        OtherConnection db(files + historyFileName());
        db.exec(u"UPDATE looks SET id = id + 16777216"_s);
        db.exec(u"UPDATE intervals SET look = look + 16777216"_s);
    }
    HistoryStore store;
    QVERIFY(store.open(files));
    QCOMPARE(outline(store.events(13)), expected);
    QCOMPARE(store.chartAt(13, FirstDay.date().addDays(2)).size(), 2);
    // And goes on from there.
    QVERIFY(store.record(run(3, u"C@T3@eng"_s)));
    QCOMPARE(outline(store.events(13)).last(), u"3 - A@T2@rus"_s);
}

// Numbers so high that a transponder and a look no longer pair in one number are none this
// program gives out, one after another: such a file was changed by hand and is not read wrong.
void HistoryFileTest::numbersNoRunGivesOut_fileIsSaidDamaged()
{
    QTemporaryDir folder;
    const QString files = folder.path() + u'/';
    {
        HistoryStore store;
        QVERIFY(store.open(files));
        QVERIFY(store.record(run(0, u"A@T1 B@T1"_s)));
    }
    {
        OtherConnection db(files + historyFileName());
        db.exec(u"UPDATE looks SET id = id + 4294967296"_s);
        db.exec(u"UPDATE texts SET id = id + 4294967296"_s);
    }
    for (const HistoryStore::Access access : {HistoryStore::Access::ReadWrite, HistoryStore::Access::ReadOnly}) {
        HistoryStore store;
        const Outcome opened = store.open(files, access);
        QVERIFY(!opened);
        QVERIFY2(opened.error.contains(u"повреждён"_s), qPrintable(opened.error));
    }
}

void HistoryFileTest::emptyCells_areTextsLikeAnyOther_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QList<int>>("emptyCells");
    const QList<std::pair<const char*, QList<int>>> cells{
        {"transponder", {TransponderCell}},
        {"name", {NameCell}},
        {"audio", {AudioCell}},
        {"video", {VideoCell}},
        {"encryption", {CodingCell}},
        {"all five", {TransponderCell, NameCell, AudioCell, VideoCell, CodingCell}},
    };
    for (int from = 0; from <= 3; ++from) {
        for (const auto& [name, empty] : cells)
            QTest::addRow("%s empty, %s", name, from == 0 ? "new file" : qPrintable(u"from version %1"_s.arg(from)))
                << from << empty;
    }
}

// A chart row without an encryption text, a radio row without video: a page's reading leaves such
// cells null. The run is recorded, the cells read back empty, and a later run whose cells are
// empty (null or not) is the same chart: no event, and no interval of the channel's anew.
void HistoryFileTest::emptyCells_areTextsLikeAnyOther()
{
    QFETCH(int, from);
    QFETCH(QList<int>, emptyCells);
    QTemporaryDir folder;
    const QString files = folder.path() + u'/';
    if (from > 0) {
        const std::array writers{writeVersion1, writeVersion2, writeVersion3};
        writers.at(std::size_t(from - 1))(files + historyFileName());
    }
    auto withEmptyCells = [&](RunRecord record, const QString& empty) {
        ChannelRow sparse = row(u"E@T5@eng"_s);
        for (const int cell : emptyCells)
            sparse.cells[cell] = empty;
        record.rows.append(sparse);
        return record;
    };
    const QDate day = FirstDay.date().addDays(2);
    {
        HistoryStore store;
        QVERIFY(store.open(files));
        const Outcome recorded = store.record(withEmptyCells(run(2, u"A@T2"_s), QString()));
        QVERIFY2(recorded, qPrintable(recorded.error));
    }

    HistoryStore store;
    QVERIFY(store.open(files));
    QStringList expected{QString(), u"T5"_s, u"E"_s, u"eng"_s, u"V"_s, FreeToAirCoding};
    for (const int cell : emptyCells)
        expected[cell] = QString();
    const QList<ChannelRow> chart = store.chartAt(13, day);
    const auto sparse = std::find_if(chart.cbegin(), chart.cend(), [](const ChannelRow& r) {
        return r.cell(AudioCell) != u"rus"_s;
    });
    QVERIFY(sparse != chart.cend());
    QCOMPARE(sparse->cells.mid(TransponderCell), expected.mid(TransponderCell));

    const QString intervals = u"SELECT count(*) FROM intervals"_s;
    const qint64 before = OtherConnection(store.path()).value(intervals).toLongLong();
    for (const QString& empty : {QString(), u""_s}) {
        const Outcome recorded = store.record(withEmptyCells(run(3, u"A@T2"_s), empty));
        QVERIFY2(recorded, qPrintable(recorded.error));
    }
    QCOMPARE(outline(store.events(13, day.addDays(1))), QStringList());
    QCOMPARE(OtherConnection(store.path()).value(intervals).toLongLong(), before);
    for (const ChannelRow& r : store.changesBetween(13, day, day.addDays(1)))
        QVERIFY2(r.mark.isEmpty(), qPrintable(r.mark + r.cells.join(u'|')));
}

QTEST_GUILESS_MAIN(HistoryFileTest)

#include "HistoryFileTest.moc"
