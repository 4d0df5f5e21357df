#pragma once

#include <QString>

namespace veltro {

enum class FileAccess { Read, Write };

// Why a file could not be read or written, in the words the error boxes use for every file of
// the program: the file by its full path, then the system's reason (errorString(), in Russian
// when Qt's translations are loaded). An empty reason is left out rather than shown as nothing.
QString fileErrorText(FileAccess access, const QString& path, const QString& reason);

// The file's full path as the user's system writes it.
QString fullNativePath(const QString& path);

} // namespace veltro
