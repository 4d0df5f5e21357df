#pragma once

#include "app/settings/SettingsWriteError.h"

#include <QList>
#include <QString>
#include <QStringConverter>
#include <QStringView>

#include <optional>

namespace veltro {

// A Windows INI file kept line by line, so that writing a value changes only that value:
// foreign sections, keys, comments, blank lines and line ends stay as they were. Section
// and key names match without regard to case; a key's value is read trimmed of blanks and
// of one pair of enclosing double quotes, as the Windows INI functions read it.
//
// The file is Windows-1251 unless it begins with a byte-order mark of UTF-8 or of UTF-16 in
// either byte order (what Notepad writes as "Unicode", and what the Windows INI functions
// read and write in place); it is written back in the encoding it was read in, mark
// included, so that a UTF-16 file never gets 8-bit lines appended to it. Damaged UTF-16 is
// read whole: an odd byte at the end becomes a replacement character, and an unpaired
// surrogate stays as it is and is written back unchanged.
class IniFile
{
public:
    // A missing file reads as empty. When the file exists but cannot be read, the result is
    // empty too and *readable (if given) is set to false; it is true otherwise.
    static IniFile load(const QString& path, bool* readable = nullptr);
    static IniFile fromBytes(const QByteArray& bytes);

    bool contains(QStringView section, QStringView key) const;
    // A null string when the key is absent.
    QString value(QStringView section, QStringView key) const;

    // An existing key keeps its place; a new key goes to the end of its section and a new
    // section to the end of the file.
    void setValue(QStringView section, QStringView key, const QString& value);

    // Replaces the file in one step; throws SettingsWriteError when it cannot be written.
    void save(const QString& path) const;
    QByteArray toBytes() const;

private:
    struct Line
    {
        QString text;
        QString ending; // "\r\n", "\n", "\r" or empty for a last line without one
    };

    // Index of the section's header line, or -1.
    qsizetype findSection(QStringView section) const;
    // Index of the key's line inside the section whose header is at sectionLine, or -1.
    qsizetype findKey(qsizetype sectionLine, QStringView key) const;
    void ensureLastLineEnded();

    QList<Line> m_lines;
    // The encoding whose byte-order mark began the file; none for Windows-1251.
    std::optional<QStringConverter::Encoding> m_marked;
};

} // namespace veltro
