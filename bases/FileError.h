#pragma once

#include "platform/fs/FileErrorText.h"

#include <QByteArrayView>
#include <QFileDevice>
#include <QString>

#include <stdexcept>

namespace veltro {

// A file of the user's data could not be read or written. The text (fileErrorText) names the
// file by its full path and gives the system's reason, so that the error box tells the user
// which file and why.
class FileError : public std::runtime_error
{
public:
    using Action = FileAccess;

    FileError(Action action, const QString& path, const QString& reason);

    QString path() const { return m_path; }
    QString reason() const { return m_reason; }

private:
    QString m_path;
    QString m_reason;
};

// Writes all of `data` (writeAll) or throws FileError naming the file and the system's reason.
void writeWhole(QFileDevice& file, QByteArrayView data, const QString& path);

} // namespace veltro
