/*
 * Splits a settings file into lines, edits single lines and joins them again, so that untouched
 * text goes back unchanged. Loading picks the encoding from the first bytes, decodes the whole
 * text and cuts it into pairs of text and line ending. Lookups scan those pairs afresh, first for
 * the section's header and then for the key below it, so there is no index to keep in step with
 * the lines. Saving joins the pairs, encodes them as they were read and replaces the file.
 */
#include "app/settings/IniFile.h"

#include "platform/fs/WriteAll.h"
#include "text/Windows1251.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

const QString NewLineEnding = u"\r\n"_s;

struct ByteOrderMark
{
    QByteArrayView bytes;
    QStringConverter::Encoding encoding;
};

// No mark begins with another, so the order of the search does not matter.
constexpr std::array ByteOrderMarks = {
    ByteOrderMark{"\xEF\xBB\xBF", QStringConverter::Utf8},
    ByteOrderMark{"\xFF\xFE", QStringConverter::Utf16LE},
    ByteOrderMark{"\xFE\xFF", QStringConverter::Utf16BE},
};

QByteArrayView byteOrderMark(QStringConverter::Encoding encoding)
{
    for (const ByteOrderMark& mark : ByteOrderMarks) {
        if (mark.encoding == encoding)
            return mark.bytes;
    }
    return {};
}

// Both parts are views into the text given to keyLine() and are valid only while that text lives
// unchanged.
struct KeyLine
{
    QStringView key;
    QStringView value;
};

bool isSectionHeader(QStringView trimmed)
{
    return trimmed.startsWith(u'[');
}

// Text after the bracket is ignored, and a missing bracket is forgiven: "[ Options ] x" and
// "[Options" both give "Options".
QStringView sectionName(QStringView trimmed)
{
    QStringView name = trimmed.mid(1);
    const qsizetype close = name.indexOf(u']');
    if (close >= 0)
        name = name.left(close);
    return name.trimmed();
}

// Splits at the first equals sign, so " a = b=c " gives the key "a" and the value "b=c". Blank
// lines, comments, headers and lines with no key before the sign give nothing.
std::optional<KeyLine> keyLine(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u';') || isSectionHeader(trimmed))
        return std::nullopt;
    const qsizetype equals = trimmed.indexOf(u'=');
    if (equals <= 0)
        return std::nullopt;
    const QStringView key = trimmed.left(equals).trimmed();
    if (key.isEmpty())
        return std::nullopt;
    return KeyLine{key, trimmed.mid(equals + 1).trimmed()};
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString unquoted(QStringView value)
{
    // The length check keeps a lone quote, which is both front and back, from being taken for a
    // pair.
    if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
        value = value.mid(1, value.size() - 2);
    return value.toString();
}

// A value is read trimmed of blanks and of one pair of enclosing quotes; one that would lose
// either is written inside quotes, so that it reads back as it was written.
QString quotedIfNeeded(QString value)
{
    const QStringView view(value);
    const bool loses = !view.isEmpty() && (view.front().isSpace() || view.back().isSpace() ||
                                           (view.size() >= 2 && view.front() == u'"' && view.back() == u'"'));
    return loses ? u'"' + value + u'"' : value;
}

// A line break inside a value would end the line and turn the rest into a line of its own.
QString singleLine(QString value)
{
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

} // namespace

IniFile IniFile::load(const QString& path, bool* readable)
{
    if (readable)
        *readable = true;
    QFile file(path);
    // Asked before opening, so that a missing file is not reported as unreadable.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        if (readable)
            *readable = false;
        return {};
    }
    return fromBytes(file.readAll());
}

IniFile IniFile::fromBytes(const QByteArray& bytes)
{
    IniFile ini;
    QString text;
    for (const ByteOrderMark& mark : ByteOrderMarks) {
        if (bytes.startsWith(mark.bytes)) {
            ini.m_marked = mark.encoding;
            // Stateless: a sequence cut off at the end becomes a replacement character instead
            // of being held back for input that never comes. A second mark is text of the file
            // and is kept, so that it is written back.
            QStringDecoder decoder(mark.encoding,
                                   QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
            text = decoder.decode(QByteArrayView(bytes).sliced(mark.bytes.size()));
            break;
        }
    }
    if (!ini.m_marked)
        text = cp1251::toUnicode(bytes);

    // Cuts the text into lines, each with its own ending: "a\r\nb" becomes {"a", "\r\n"} and {"b",
    // ""}. A break at the very end adds no empty line, and an empty text gives no lines, so
    // joining the pairs restores the text exactly.
    qsizetype start = 0;
    const qsizetype size = text.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && text.at(end) != u'\r' && text.at(end) != u'\n')
            ++end;
        qsizetype next = end;
        if (next < size) {
            ++next;
            if (text.at(end) == u'\r' && next < size && text.at(next) == u'\n')
                ++next;
        }
        ini.m_lines.append({text.mid(start, end - start), text.mid(end, next - end)});
        start = next;
    }
    return ini;
}

// The first header of that name wins; a later section with the same name is not searched.
qsizetype IniFile::findSection(QStringView section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QStringView trimmed = QStringView(m_lines.at(i).text).trimmed();
        if (isSectionHeader(trimmed) && sameName(sectionName(trimmed), section))
            return i;
    }
    return -1;
}

// The search stops at the next header, so a key of the same name in another section is not found.
// A returned line is one that keyLine() accepts, which value() and setValue() rely on when they
// use its result unchecked.
qsizetype IniFile::findKey(qsizetype sectionLine, QStringView key) const
{
    for (qsizetype i = sectionLine + 1; i < m_lines.size(); ++i) {
        const QStringView text = m_lines.at(i).text;
        if (isSectionHeader(text.trimmed()))
            break;
        const auto line = keyLine(text);
        if (line && sameName(line->key, key))
            return i;
    }
    return -1;
}

bool IniFile::contains(QStringView section, QStringView key) const
{
    const qsizetype sectionLine = findSection(section);
    return sectionLine >= 0 && findKey(sectionLine, key) >= 0;
}

QString IniFile::value(QStringView section, QStringView key) const
{
    const qsizetype sectionLine = findSection(section);
    if (sectionLine < 0)
        return {};
    const qsizetype line = findKey(sectionLine, key);
    if (line < 0)
        return {};
    QString result = unquoted(keyLine(m_lines.at(line).text)->value);
    if (result.isNull())
        result = u""_s; // present but empty, which differs from absent
    return result;
}

void IniFile::setValue(QStringView section, QStringView key, const QString& value)
{
    // Line breaks go first: a value ending in one then ends in a blank and still gets its quotes.
    // "a\n" is written as "a " within quotes.
    const QString clean = quotedIfNeeded(singleLine(value));
    const qsizetype sectionLine = findSection(section);
    if (sectionLine < 0) {
        ensureLastLineEnded();
        m_lines.append({u'[' + section.toString() + u']', NewLineEnding});
        m_lines.append({key.toString() + u'=' + clean, NewLineEnding});
        return;
    }

    const qsizetype line = findKey(sectionLine, key);
    if (line >= 0) {
        // The key keeps the spelling the file gave it.
        m_lines[line].text = keyLine(m_lines.at(line).text)->key.toString() + u'=' + clean;
        return;
    }

    // After the section's last non-blank line, so that blank lines separating it from the
    // next section stay where they are.
    qsizetype insertAt = sectionLine + 1;
    // With [A], x=1, a blank line and [B], insertAt ends at 2, so the new key lands between x=1
    // and the blank line. A section without keys gets it right below its header.
    for (qsizetype i = sectionLine + 1; i < m_lines.size(); ++i) {
        const QStringView trimmed = QStringView(m_lines.at(i).text).trimmed();
        if (isSectionHeader(trimmed))
            break;
        if (!trimmed.isEmpty())
            insertAt = i + 1;
    }
    // Only the file's last line can lack an ending, so this is needed only when the key goes after
    // it.
    if (insertAt == m_lines.size())
        ensureLastLineEnded();
    m_lines.insert(insertAt, {key.toString() + u'=' + clean, NewLineEnding});
}

// Without this, a line appended to a file that lacks a final break would run on from the old last
// line.
void IniFile::ensureLastLineEnded()
{
    if (!m_lines.isEmpty() && m_lines.last().ending.isEmpty())
        m_lines.last().ending = NewLineEnding;
}

QByteArray IniFile::toBytes() const
{
    QString text;
    for (const Line& line : m_lines)
        text += line.text + line.ending;
    if (!m_marked)
        return cp1251::fromUnicode(text);
    // The encoder writes no mark by default, so the mark is put in front by hand.
    QStringEncoder encoder(*m_marked);
    return byteOrderMark(*m_marked).toByteArray() + QByteArray(encoder.encode(text));
}

void IniFile::save(const QString& path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw SettingsWriteError(path, file.errorString());
    const QByteArray bytes = toBytes();
    // QSaveFile writes to a temporary file and replaces the real one in commit(). If writing
    // fails, commit() is not reached and the old file stays as it was.
    if (!writeAll(file, bytes) || !file.commit())
        throw SettingsWriteError(path, file.errorString());
}

} // namespace veltro
