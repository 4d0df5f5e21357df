#pragma once

#include "history/HistoryTypes.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace veltro::history {

// A satellite's events as CSV, in the form of the change check's changes.csv: UTF-8 without a
// byte-order mark, CR LF lines, ";" between fields. A header line, then a line per event in the
// order given. Columns: satellite, date (DD.MM.YYYY), change, transponder, name, audio, video,
// encryption, previous transponder (moved only). The words are the same in every language of
// the window: the file is read by other programs.
QByteArray eventsCsvContent(const QString& satelliteName, const QList<HistoryEvent>& events);

// Writes eventsCsvContent through a QSaveFile; a failure throws FileError naming the file, and
// the old file stays as it was.
void writeEventsCsv(const QString& path, const QString& satelliteName, const QList<HistoryEvent>& events);

// "history.csv" in the files folder.
QString eventsCsvPath(const QString& filesFolder);

} // namespace veltro::history
