#include "bases/FileError.h"

#include "platform/fs/WriteAll.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

QString fullPath(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString message(FileError::Action action, const QString& path, const QString& reason)
{
    const QString verb = action == FileError::Action::Read ? u"Unable to read from "_s : u"Unable to write to "_s;
    return verb + fullPath(path) + u": "_s + reason;
}

} // namespace

FileError::FileError(Action action, const QString& path, const QString& reason)
    : std::runtime_error(message(action, path, reason).toStdString()), m_path(fullPath(path)), m_reason(reason)
{}

void writeWhole(QFileDevice& file, QByteArrayView data, const QString& path)
{
    if (!writeAll(file, data))
        throw FileError(FileError::Action::Write, path, file.errorString());
}

} // namespace veltro
