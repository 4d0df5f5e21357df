/*
 * Appends text, numbers and hexadecimal digits to one byte buffer that is kept longer than what
 * has been written. An append first reserves its worst case through room(), then writes straight
 * at m_data + m_size and moves m_size on. take() cuts off the spare room, hands the bytes over and
 * leaves the writer empty.
 */
#include "receivers/ByteWriter.h"

#include "text/Utf8Encode.h"

#include <algorithm>
#include <charconv>

namespace veltro {

namespace {

// Lines are written on one line: after the format's own map, line breaks and tabs are spaces.
struct OnOneLine
{
    ByteWriter::CharMap map;
    char16_t operator()(char16_t c) const
    {
        if (map)
            c = map(c);
        return c == u'\r' || c == u'\n' || c == u'\t' ? u' ' : c;
    }
};

} // namespace

void ByteWriter::grow(qsizetype more)
{
    // At least doubling keeps the copying of a long file in proportion to its length; a first
    // append of 10 bytes makes 4106.
    m_bytes.resize(std::max(2 * m_bytes.size(), m_size + more + 4096));
    m_data = m_bytes.data();
}

QByteArray ByteWriter::take()
{
    m_bytes.truncate(m_size);
    m_data = nullptr;
    m_size = 0;
    return std::move(m_bytes);
}

ByteWriter& ByteWriter::operator<<(QStringView text)
{
    // A UTF-16 unit needs at most three bytes; a surrogate pair, two units, needs four.
    room(3 * text.size());
    m_size = utf8::encode(text, m_data + m_size) - m_data;
    return *this;
}

ByteWriter& ByteWriter::line(QStringView text, CharMap map)
{
    const QStringView trimmed = text.trimmed();
    room(3 * trimmed.size());
    const char16_t* const begin = trimmed.utf16();
    m_size = utf8::encode(begin, begin + trimmed.size(), m_data + m_size, OnOneLine{map}) - m_data;
    return *this;
}

ByteWriter& ByteWriter::number(std::int64_t value)
{
    room(24);
    m_size = std::to_chars(m_data + m_size, m_data + m_size + 24, value).ptr - m_data;
    return *this;
}

ByteWriter& ByteWriter::hex(unsigned value, int width, bool upperCase)
{
    const char* const digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    char buffer[8];
    int n = 0;
    // Digits come lowest first and are written back from the end; zero still gives one.
    do {
        buffer[n++] = digits[value & 0xF];
        value >>= 4;
    } while (value != 0 && n < 8);
    room(std::max(n, width));
    for (int i = n; i < width; ++i)
        m_data[m_size++] = '0';
    while (n > 0)
        m_data[m_size++] = buffer[--n];
    return *this;
}

} // namespace veltro
