#pragma once

#include <QString>

class QSqlError;

namespace veltro::history {

// SQLite's primary result codes that the history tells apart, as its driver reports them
// (extended codes carry the primary one in their low byte).
enum class SqliteCode : int {
    Busy = 5,
    Locked = 6,
    ReadOnly = 8,
    Corrupt = 11,
    Full = 13,
    CantOpen = 14,
    NotADatabase = 26,
};

// What went wrong with the database file at path, in words the user can read: taken by another
// program, read-only, damaged, a full disk, or the driver's own text for anything else.
QString storeError(const QSqlError& error, const QString& path);
// The same for a code the history meets by itself, without the driver's words.
QString storeError(SqliteCode code, const QString& path);

// Another connection holds the file, in a way SQLite may not have waited out by itself.
bool isBusy(const QSqlError& error);

// The file was written by a later version of the program, whose schema this one does not know.
QString newerVersionError(const QString& path);

// The file needs a newer schema than it has and may only be read here.
QString olderVersionError(const QString& path);

// There is no history file to read yet.
QString missingFileError(const QString& path);

// Qt's SQLite driver is not installed.
QString missingDriverError();

} // namespace veltro::history
