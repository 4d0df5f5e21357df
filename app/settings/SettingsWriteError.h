#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <stdexcept>

namespace veltro {

// Raised when the settings file cannot be written. The text follows the platform's own
// wording so that the error box reads the same as for any other file the program writes.
class SettingsWriteError : public std::runtime_error
{
public:
    // The reason is the system's, when there is one to give.
    explicit SettingsWriteError(const QString& path, const QString& reason = {})
        : std::runtime_error(message(path, reason).toStdString()), m_path(fullPath(path))
    {}

    QString path() const { return m_path; }

private:
    static QString fullPath(const QString& path)
    {
        return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    }
    static QString message(const QString& path, const QString& reason)
    {
        const QString text = QStringLiteral("Unable to write to ") + fullPath(path);
        return reason.isEmpty() ? text : text + QStringLiteral(": ") + reason;
    }

    QString m_path;
};

} // namespace veltro
