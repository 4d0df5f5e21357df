#include "bases/FileError.h"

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
    while (!data.isEmpty()) {
        const qint64 written = file.write(data.data(), data.size());
        if (written <= 0)
            throw FileError(FileError::Action::Write, path, file.errorString());
        data = data.sliced(written);
    }
}

} // namespace veltro
