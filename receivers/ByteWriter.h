#pragma once

#include <QByteArray>
#include <QStringView>

#include <cstdint>

namespace veltro {

// The bytes of a UTF-8 file being made, appended straight into one growing buffer: channel
// lists of ten thousand rows are written without a text object for each field.
class ByteWriter
{
public:
    void reserve(qsizetype bytes) { m_bytes.reserve(bytes); }

    ByteWriter& operator<<(char c)
    {
        m_bytes.append(c);
        return *this;
    }
    ByteWriter& operator<<(const char* ascii)
    {
        m_bytes.append(ascii);
        return *this;
    }
    ByteWriter& operator<<(const QByteArray& bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }
    // Text in UTF-8; a lone surrogate becomes '?', as QString::toUtf8() writes it.
    ByteWriter& operator<<(QStringView text);
    ByteWriter& number(std::int64_t value);
    // Hexadecimal, zero-padded to at least width digits.
    ByteWriter& hex(unsigned value, int width = 0, bool upperCase = false);

    // Text on one line: the ends trimmed, line breaks and tabs written as spaces, and every
    // other character passed through map first (when given), so that a format's own
    // separators can be written as something else.
    using CharMap = char16_t (*)(char16_t);
    ByteWriter& line(QStringView text, CharMap map = nullptr);

    qsizetype size() const { return m_bytes.size(); }
    QByteArray take() { return std::move(m_bytes); }

private:
    QByteArray m_bytes;
};

} // namespace veltro
