#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace veltro {

// The texts the base commands show. A CR is the line break inside a message box.

// Asked before a save replaces a base; the date is the existing file's last change, in the
// locale's short date format, followed directly by "г.".
QString overwriteQuestion(const QString& satelliteName, QDate modified, const QLocale& locale);
// Compare pressed before any scan.
QString noScanMessage();
// Compare with a satellite that has no base.
QString missingBaseMessage(const QString& satelliteName);
// The closing message of a comparison.
QString comparisonDoneMessage(int changes, const QString& baseDate);
// The closing message of an export; path is the export file's full path.
QString fileCreatedMessage(const QString& path);

} // namespace veltro
