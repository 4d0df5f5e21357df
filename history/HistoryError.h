#pragma once

#include <QString>

class QSqlError;

namespace veltro::history {

// What went wrong with the database file at path, in words the user can read: taken by another
// program, read-only, damaged, a full disk, or the driver's own text for anything else.
QString storeError(const QSqlError& error, const QString& path);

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
