/*
 * Moves control characters to private-use code points before parsing and back afterwards. The way
 * there works on UTF-8 bytes, the way back on UTF-16 text, and both share one base and one test
 * for which characters count. Restore only when protecting returned true, or a page's own
 * private-use characters would be changed.
 */
#include "platform/html/ControlCharacters.h"

#include <cstdint>
#include <cstring>

namespace veltro {

namespace {

constexpr char16_t ProtectedBase = 0xF700;

// NUL, tab, line feed, form feed and carriage return are left out and pass unchanged.
bool isProtectedControl(char32_t c)
{
    return (c >= 0x01 && c <= 0x08) || c == 0x0B || (c >= 0x0E && c <= 0x1F) || (c >= 0x7F && c <= 0x9F);
}

bool needsProtection(const QByteArray& utf8)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.constData());
    const qsizetype size = utf8.size();
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char b = bytes[i];
        // U+0080-U+009F take two bytes in UTF-8, C2 and then the code itself.
        if ((b < 0x80 && isProtectedControl(b)) ||
            (b == 0xC2 && i + 1 < size && bytes[i + 1] >= 0x80 && bytes[i + 1] <= 0x9F))
            return true;
    }
    return false;
}

void appendProtected(QByteArray& out, char16_t c)
{
    // For 0x98 this is U+F798, written as EF 9E 98.
    const char16_t p = ProtectedBase + c;
    out.append(char(0xE0 | (p >> 12)));
    out.append(char(0x80 | ((p >> 6) & 0x3F)));
    out.append(char(0x80 | (p & 0x3F)));
}

} // namespace

bool protectControlCharacters(QByteArray& utf8)
{
    if (!needsProtection(utf8) || !controlCharactersProtectable(utf8))
        return false;
    QByteArray out;
    out.reserve(utf8.size() + utf8.size() / 8);
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.constData());
    const qsizetype size = utf8.size();
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char b = bytes[i];
        if (b < 0x80 && isProtectedControl(b)) {
            appendProtected(out, b);
        } else if (b == 0xC2 && i + 1 < size && bytes[i + 1] >= 0x80 && bytes[i + 1] <= 0x9F) {
            appendProtected(out, bytes[i + 1]);
            // The second byte is already used; copying it too would leave a stray continuation
            // byte.
            ++i;
        } else {
            out.append(char(b));
        }
    }
    utf8 = std::move(out);
    return true;
}

bool controlCharactersProtectable(QByteArrayView utf8)
{
    const char* p = utf8.data();
    const char* const end = p + utf8.size();
    while (p && p < end && (p = static_cast<const char*>(std::memchr(p, '\xEF', std::size_t(end - p))))) {
        // EF 9C to EF 9F begin exactly U+F700-U+F7FF; a byte order mark (EF BB BF) passes.
        if (end - p >= 2 && std::uint8_t(p[1]) >= 0x9C && std::uint8_t(p[1]) <= 0x9F)
            return false;
        ++p;
    }
    return true;
}

void restoreControlCharacters(QString& text)
{
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u > ProtectedBase && u <= ProtectedBase + 0x9F && isProtectedControl(u - ProtectedBase))
            c = QChar(char16_t(u - ProtectedBase));
    }
}

} // namespace veltro
