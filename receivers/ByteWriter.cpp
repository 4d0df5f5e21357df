#include "receivers/ByteWriter.h"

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

ByteWriter& ByteWriter::operator<<(QStringView text)
{
    const qsizetype at = m_bytes.size();
    m_bytes.resize(at + 3 * text.size());
    const char16_t* const begin = text.utf16();
    char* const end = encodeUtf8(begin, begin + text.size(), m_bytes.data() + at, nullptr);
    m_bytes.truncate(end - m_bytes.constData());
    return *this;
}

ByteWriter& ByteWriter::line(QStringView text, CharMap map)
{
    const QStringView trimmed = text.trimmed();
    const qsizetype at = m_bytes.size();
    m_bytes.resize(at + 3 * trimmed.size());
    const char16_t* const begin = trimmed.utf16();
    char* const end = encodeUtf8(begin, begin + trimmed.size(), m_bytes.data() + at, map ? map : unchanged);
    m_bytes.truncate(end - m_bytes.constData());
    return *this;
}

ByteWriter& ByteWriter::number(std::int64_t value)
{
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    m_bytes.append(digits, end - digits);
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
    for (int i = n; i < width; ++i)
        m_bytes.append('0');
    while (n > 0)
        m_bytes.append(buffer[--n]);
    return *this;
}

} // namespace veltro
