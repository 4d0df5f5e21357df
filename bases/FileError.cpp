/*
 * Builds the exception for failed file access and throws it when a write falls short.
 */
#include "bases/FileError.h"

#include "platform/fs/WriteAll.h"

namespace veltro {

// what() carries the full message in UTF-8; m_reason keeps the bare reason.
FileError::FileError(Action action, const QString& path, const QString& reason)
    : std::runtime_error(fileErrorText(action, path, reason).toStdString()), m_path(fullNativePath(path)),
      m_reason(reason)
{}

void writeWhole(QFileDevice& file, QByteArrayView data, const QString& path)
{
    if (!writeAll(file, data))
        throw FileError(FileError::Action::Write, path, file.errorString());
}

} // namespace veltro
