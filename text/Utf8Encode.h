#pragma once

#include <QStringView>

namespace veltro::utf8 {

// UTF-8 of the code units [p, end) at `out`, which has room for three bytes a unit; the end of
// what was written. Each unit goes through `map` first, so that a writer can put something else
// in place of a format's own separators. A lone surrogate becomes '?', as QString::toUtf8()
// writes it. Inline, so that the exports' loops over ten thousand rows take it without a call
// per field: they are mostly ASCII and Cyrillic, which this takes a good deal faster than a
// general encoder.
template <typename Map> char* encode(const char16_t* p, const char16_t* end, char* out, Map map)
{
    while (p < end) {
        const char16_t c = map(*p++);
        if (c < 0x80) {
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

inline char* encode(QStringView text, char* out)
{
    const char16_t* const begin = text.utf16();
    return encode(begin, begin + text.size(), out, [](char16_t c) { return c; });
}

} // namespace veltro::utf8
