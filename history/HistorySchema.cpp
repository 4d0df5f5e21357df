/*
 * Brings a history file of an older version to Current by running lists of SQL statements. The
 * number in user_version is both the state of the file and the index of the step it needs next.
 * Under the write lock, upgrade reads that number, runs the step and stores the next number in one
 * transaction, then goes round again until no step is left. A file whose upgrade was cut short
 * therefore stands at a whole version, and the next call goes on from there.
 */
#include "history/HistorySchema.h"

#include "history/HistoryError.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <array>

using namespace Qt::StringLiterals;

namespace veltro::history::schema {

namespace {

// Each step takes the file from the version of its index to the next.
const std::array<QStringList, Current>& steps()
{
    // A file runs only the steps from its own version on, so a change to an old step never reaches
    // files already past it; a change of schema needs a new step and a higher Current. Raising
    // Current alone would leave an empty step that moves the number and nothing else. Steps that
    // rebuild intervals copy the ids, because `previous` refers to them, and make the indexes
    // again, because dropping a table drops its indexes. In the last step the left join keeps
    // intervals that did not move, with came_from NULL; a plain join would lose them.
    static const std::array<QStringList, Current> all{
        // 0 -> 1
        QStringList{
            u"CREATE TABLE satellites(position INTEGER PRIMARY KEY, name TEXT NOT NULL)"_s,
            u"CREATE TABLE runs(id INTEGER PRIMARY KEY, position INTEGER NOT NULL, at INTEGER NOT NULL,"
            " source INTEGER NOT NULL, all_channels INTEGER NOT NULL, in_languages INTEGER NOT NULL,"
            " free_to_air INTEGER NOT NULL, languages TEXT NOT NULL)"_s,
            u"CREATE INDEX runs_of_satellite ON runs(position, at)"_s,
            u"CREATE TABLE intervals(id INTEGER PRIMARY KEY, position INTEGER NOT NULL, seq INTEGER NOT NULL,"
            " transponder TEXT NOT NULL, name TEXT NOT NULL, audio TEXT NOT NULL, video TEXT NOT NULL,"
            " coding TEXT NOT NULL, first_run INTEGER NOT NULL, end_run INTEGER, origin INTEGER NOT NULL,"
            " ended INTEGER, previous INTEGER)"_s,
            u"CREATE INDEX intervals_begun ON intervals(position, first_run)"_s,
            u"CREATE INDEX intervals_ended ON intervals(position, end_run)"_s,
        },
        // 1 -> 2
        QStringList{
            u"CREATE TABLE texts(id INTEGER PRIMARY KEY, text TEXT NOT NULL UNIQUE)"_s,
            u"INSERT OR IGNORE INTO texts(text) SELECT transponder FROM intervals UNION SELECT audio FROM intervals"
            " UNION SELECT video FROM intervals UNION SELECT coding FROM intervals"_s,
            u"CREATE TABLE intervals_2(id INTEGER PRIMARY KEY, position INTEGER NOT NULL, seq INTEGER NOT NULL,"
            " transponder INTEGER NOT NULL, name TEXT NOT NULL, audio INTEGER NOT NULL, video INTEGER NOT NULL,"
            " coding INTEGER NOT NULL, first_run INTEGER NOT NULL, end_run INTEGER, origin INTEGER NOT NULL,"
            " ended INTEGER, previous INTEGER)"_s,
            u"INSERT INTO intervals_2 SELECT i.id, i.position, i.seq, t.id, i.name, a.id, v.id, c.id, i.first_run,"
            " i.end_run, i.origin, i.ended, i.previous FROM intervals i JOIN texts t ON t.text = i.transponder"
            " JOIN texts a ON a.text = i.audio JOIN texts v ON v.text = i.video JOIN texts c ON c.text = i.coding"_s,
            u"DROP TABLE intervals"_s,
            u"ALTER TABLE intervals_2 RENAME TO intervals"_s,
            u"CREATE INDEX intervals_begun ON intervals(position, first_run)"_s,
            u"CREATE INDEX intervals_ended ON intervals(position, end_run)"_s,
        },
        // 2 -> 3
        QStringList{
            u"DROP INDEX intervals_begun"_s,
            u"DROP INDEX intervals_ended"_s,
            u"CREATE INDEX intervals_begun ON intervals(position, first_run, origin, seq, transponder, name, audio,"
            " video, coding, previous, end_run)"_s,
            u"CREATE INDEX intervals_ended ON intervals(position, end_run, seq, ended, transponder, name, audio,"
            " video, coding)"_s,
        },
        // 3 -> 4
        QStringList{
            u"CREATE TABLE looks(id INTEGER PRIMARY KEY, audio INTEGER NOT NULL, video INTEGER NOT NULL,"
            " coding INTEGER NOT NULL, UNIQUE(audio, video, coding))"_s,
            u"INSERT INTO looks(audio, video, coding) SELECT DISTINCT audio, video, coding FROM intervals"_s,
            u"CREATE TABLE intervals_4(id INTEGER PRIMARY KEY, position INTEGER NOT NULL, seq INTEGER NOT NULL,"
            " transponder INTEGER NOT NULL, name TEXT NOT NULL, look INTEGER NOT NULL, first_run INTEGER NOT NULL,"
            " end_run INTEGER, origin INTEGER NOT NULL, ended INTEGER, previous INTEGER, came_from INTEGER)"_s,
            u"INSERT INTO intervals_4 SELECT i.id, i.position, i.seq, i.transponder, i.name, l.id, i.first_run,"
            " i.end_run, i.origin, i.ended, i.previous, p.transponder FROM intervals i JOIN looks l"
            " ON l.audio = i.audio AND l.video = i.video AND l.coding = i.coding"
            " LEFT JOIN intervals p ON p.id = i.previous AND i.origin = 1"_s, // 1: a channel that moved
            u"DROP TABLE intervals"_s,
            u"ALTER TABLE intervals_4 RENAME TO intervals"_s,
            u"CREATE INDEX intervals_begun ON intervals(position, first_run, origin, seq, transponder, name, look,"
            " came_from, end_run)"_s,
            u"CREATE INDEX intervals_ended ON intervals(position, end_run, seq, ended, transponder, name, look)"_s,
        },
    };
    return all;
}

} // namespace

int versionOf(QSqlDatabase& db, QString& error, const QString& path)
{
    QSqlQuery query(db);
    // A failed statement and a missing row are treated alike. On success `error` is left
    // untouched, which upgrade relies on.
    if (!query.exec(u"PRAGMA user_version"_s) || !query.next()) {
        error = storeError(query.lastError(), path);
        return -1;
    }
    return query.value(0).toInt();
}

QString upgrade(QSqlDatabase& db, bool& made, const QString& path)
{
    QSqlQuery query(db);
    // Left only by a return. A file at version 2 goes round three times: 2 to 3, 3 to 4, and a
    // last time that finds 4 and ends.
    for (;;) {
        // The version is read again under the write lock: two programs that open a new file at
        // once make its tables once, the second finding them made.
        if (!query.exec(u"BEGIN IMMEDIATE"_s))
            return storeError(query.lastError(), path);
        QString error;
        // Read on the same connection, so inside the transaction just begun: no other program can
        // change the number before this step is committed.
        const int version = versionOf(db, error, path);
        // One exit for two cases: a version that could not be read returns its error, and a file
        // already at Current or above returns the text still empty, meaning done. Nothing was
        // written, so the COMMIT just gives the lock back.
        if (version < 0 || version >= Current) {
            query.exec(u"COMMIT"_s);
            return error;
        }
        // A copy, since the number is added to it and the steps are shared by all calls.
        QStringList statements = steps().at(std::size_t(version));
        statements.append(u"PRAGMA user_version = %1"_s.arg(version + 1));
        for (const QString& statement : statements) {
            if (!query.exec(statement)) {
                // The words are taken before the ROLLBACK, which runs on the same query and would
                // replace its last error.
                const QString failed = storeError(query.lastError(), path);
                query.exec(u"ROLLBACK"_s);
                return failed;
            }
        }
        // A COMMIT that fails can leave the transaction open; without the ROLLBACK the connection
        // would keep the lock and its next BEGIN would fail.
        if (!query.exec(u"COMMIT"_s)) {
            const QString failed = storeError(query.lastError(), path);
            query.exec(u"ROLLBACK"_s);
            return failed;
        }
        // Set only once the first tables are committed, and kept through the later steps. A
        // program that finds the tables made by another leaves it as it was, so just the one that
        // made them takes the file as new and seeds it from the bases.
        made = made || version == 0;
    }
}

} // namespace veltro::history::schema
