#pragma once

#include "watch/SatelliteCheck.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace veltro {

// Replaces the satellite's base with the table its check scanned, as Save writes it (atomically:
// on failure the old base stays as it was and FileError names the file and the reason).
// Nothing is written for a check that failed or whose page had not changed (nothing was read).
void saveScannedAsBase(const QString& programFolder, const SatelliteCheck& check, QDate saveDate);

// The whole report as CSV: UTF-8 without a byte-order mark, CR LF lines, ";" between fields,
// a field quoted when it holds ";", a quote or a line break. A header line, then per satellite
// one line per changed channel (new, gone, moved), or one line saying it has no change, why
// it could not be checked, or that its page is not trusted ("Не доверять", with why). Columns:
// satellite, base date, change, transponder, name, audio, video, encryption, previous transponder
// (moved only), reason (failed or not trusted only).
QByteArray reportCsvContent(const QList<SatelliteCheck>& checks);

// Writes reportCsvContent through a QSaveFile; a failure throws FileError naming the file, and
// the old file stays as it was.
void writeReportCsv(const QString& path, const QList<SatelliteCheck>& checks);

} // namespace veltro
