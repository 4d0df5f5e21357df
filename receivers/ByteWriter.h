#pragma once

#include <QByteArray>
#include <QStringView>

#include <cstdint>
#include <cstring>

namespace veltro {

// The bytes of a UTF-8 file being made, appended straight into one growing buffer: channel
// lists of ten thousand rows are written without a text object for each field.
class ByteWriter
{
public:
    // Room for about this many bytes, for a writer that knows roughly how much it will write.
    void reserve(qsizetype bytes) { room(bytes - m_size); }

    ByteWriter& operator<<(char c)
    {
        room(1);
        m_data[m_size++] = c;
        return *this;
    }
    ByteWriter& operator<<(const char* ascii) { return raw(ascii, qsizetype(std::strlen(ascii))); }
    ByteWriter& operator<<(const QByteArray& bytes) { return raw(bytes.constData(), bytes.size()); }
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

    qsizetype size() const { return m_size; }
    QByteArray take();

private:
    // Makes room for more bytes after the written ones.
    void room(qsizetype more)
    {
        if (m_size + more > m_bytes.size())
            grow(more);
    }
    void grow(qsizetype more);
    ByteWriter& raw(const char* bytes, qsizetype count)
    {
        room(count);
        std::memcpy(m_data + m_size, bytes, std::size_t(count));
        m_size += count;
        return *this;
    }

    // Written bytes are the first m_size of m_bytes; the rest is room, so that each append is
    // a copy and a count, not a call into the byte array.
    QByteArray m_bytes;
    char* m_data = nullptr;
    qsizetype m_size = 0;
};

} // namespace veltro
