#include "receivers/ByteWriter.h"

#include <algorithm>
#include <charconv>

namespace veltro {

namespace {

// UTF-8 of text at out, which has room for three bytes a code unit; the end of what was written.
char* encodeUtf8(const char16_t* p, const char16_t* end, char* out, ByteWriter::CharMap map)
{
    while (p < end) {
        char16_t c = *p++;
        if (map)
            c = map(c);
        if (c == u'\r' || c == u'\n' || c == u'\t') {
            *out++ = map ? ' ' : char(c);
        } else if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (c < 0xD800 || c > 0xDFFF) {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (c <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF) {
            const char32_t code = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(*p++) - 0xDC00);
            *out++ = char(0xF0 | (code >> 18));
            *out++ = char(0x80 | ((code >> 12) & 0x3F));
            *out++ = char(0x80 | ((code >> 6) & 0x3F));
            *out++ = char(0x80 | (code & 0x3F));
        } else {
            *out++ = '?';
        }
    }
    return out;
}

char16_t unchanged(char16_t c)
{
    return c;
}

} // namespace

void ByteWriter::grow(qsizetype more)
{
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
    room(3 * text.size());
    const char16_t* const begin = text.utf16();
    m_size = encodeUtf8(begin, begin + text.size(), m_data + m_size, nullptr) - m_data;
    return *this;
}

ByteWriter& ByteWriter::line(QStringView text, CharMap map)
{
    const QStringView trimmed = text.trimmed();
    room(3 * trimmed.size());
    const char16_t* const begin = trimmed.utf16();
    m_size = encodeUtf8(begin, begin + trimmed.size(), m_data + m_size, map ? map : unchanged) - m_data;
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
