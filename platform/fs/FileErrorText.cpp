#include "platform/fs/FileErrorText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace veltro {

QString fullNativePath(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString fileErrorText(FileAccess access, const QString& path, const QString& reason)
{
    // The Russian texts are the source texts: a translation of the window supplies the others.
    const QString text = access == FileAccess::Read
                             ? QCoreApplication::translate("FileError", "Не удалось прочитать файл %1")
                             : QCoreApplication::translate("FileError", "Не удалось записать файл %1");
    const QString named = text.arg(fullNativePath(path));
    return reason.isEmpty() ? named : named + u": "_s + reason;
}

} // namespace veltro
