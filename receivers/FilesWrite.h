#pragma once

#include "receivers/ReceiverExport.h"

#include <QList>
#include <QString>

namespace veltro {

// Writes the files into the folder whole or not at all: each is first written beside its
// place under a temporary name, and only when all of them are there do they replace the old
// files, which are put back if a replacement fails. A failure throws FileError naming the
// file, and leaves the folder as it was.
void writeFilesWhole(const QString& folder, const QList<ReceiverFile>& files);

// One file, through a QSaveFile: the old file is replaced only once all of the new one is
// written. A failure throws FileError naming the file.
void writeFileWhole(const QString& path, const QByteArray& content);

} // namespace veltro
