#pragma once

#include <QString>

#include <stdexcept>

namespace veltro {

// A file of the user's data could not be read or written. The text names the file by its
// full path and gives the system's reason, so that the error box tells the user which file
// and why.
class FileError : public std::runtime_error
{
public:
    enum class Action { Read, Write };

    FileError(Action action, const QString& path, const QString& reason);

    QString path() const { return m_path; }
    QString reason() const { return m_reason; }

private:
    QString m_path;
    QString m_reason;
};

} // namespace veltro
