#pragma once

#include "table/ChannelRow.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

namespace veltro {

class ChannelTableModel;

// The export file in the program folder (which ends in '/').
QString exportPath(const QString& programFolder);

// The pieces of a transponder text: cut at every ":"; a ":" at the very end ends the last
// piece without starting another, and an empty text has none.
QList<QStringView> transponderPieces(QStringView transponder);

// The line of a row, without its line end: pieces 0-2 joined, pieces 3-4 joined, piece 8,
// then the name, encryption, audio and video cells, joined by ";" with no quoting. A piece
// the text does not have (a short transponder text) is empty.
QString csvLine(const ChannelRow& row);

// Every row's line in UTF-8 (no byte-order mark), each followed by CR LF.
QByteArray csvContent(const ChannelTableModel& table);

// Writes the whole export through a QSaveFile: the file is replaced only when all of it was
// written. A failure throws FileError naming the file, and the old file stays as it was.
void writeCsvExport(const QString& path, const ChannelTableModel& table);

} // namespace veltro
