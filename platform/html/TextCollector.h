#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstddef>

namespace veltro::renderedtext {

// Builds the text straight into one QString, writing through a raw pointer: a cell's text is
// fetched for every channel of a chart page, so no per-character append and no temporaries.
class TextCollector
{
public:
    explicit TextCollector(qsizetype sizeHint) : m_text(kFlushRoom + sizeHint, Qt::Uninitialized)
    {
        m_begin = reinterpret_cast<char16_t*>(m_text.data());
        m_cursor = m_begin;
        m_end = m_begin + m_text.size();
    }

    // A block boundary: the current line ends, and `count` line breaks are due before more text.
    void requiredLineBreaks(int count)
    {
        lineBoundary();
        m_pendingBreaks = std::max(m_pendingBreaks, count);
    }

    // Collapsible white space does not survive the end of a line nor start the next one.
    void lineBoundary()
    {
        m_pendingSpace = false;
        m_lineStart = true;
    }

    void lineFeed()
    {
        reserve(kFlushRoom + 2);
        beginString();
        *m_cursor++ = u'\r';
        *m_cursor++ = u'\n';
    }

    void tab()
    {
        reserve(kFlushRoom + 1);
        beginString();
        *m_cursor++ = u'\t';
    }

    // A replaced element sits on the line like a character that gives no text: the white space
    // before it stays, and so does the white space after it.
    void atomicInline()
    {
        if (m_pendingSpace) {
            reserve(kFlushRoom);
            beginString();
        }
        m_lineStart = false;
    }

    void atomicInlineEnd()
    {
        m_pendingSpace = false;
        m_lineStart = false;
    }

    void text(const char* utf8, size_t length, bool preformatted)
    {
        const auto* s = reinterpret_cast<const unsigned char*>(utf8);
        const auto* end = s + length;
        // UTF-16 never needs more units than UTF-8 has bytes; a preserved LF becomes CR LF.
        reserve(kFlushRoom + (end - s) * (preformatted ? 2 : 1));
        while (s < end) {
            const unsigned char c = *s;
            if (c < 0x80) {
                ++s;
                ascii(c, preformatted);
                continue;
            }
            const char32_t codePoint = decodeMultiByte(s, end);
            beginString();
            m_lineStart = false;
            if (codePoint >= 0x10000) {
                *m_cursor++ = char16_t(0xD800 + ((codePoint - 0x10000) >> 10));
                *m_cursor++ = char16_t(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
            } else {
                *m_cursor++ = char16_t(codePoint);
            }
        }
    }

    // Text in a single-byte code whose lower half is ASCII; code holds the character of each byte.
    void singleByteText(const char* bytes, size_t length, const char16_t* code)
    {
        const auto* s = reinterpret_cast<const unsigned char*>(bytes);
        reserve(kFlushRoom + qsizetype(length));
        for (const auto* end = s + length; s < end; ++s) {
            const unsigned char c = *s;
            if (c < 0x80) {
                ascii(c, false);
                continue;
            }
            beginString();
            m_lineStart = false;
            *m_cursor++ = code[c];
        }
    }

    // What is collected so far, for a collector that is used again after restart().
    QStringView collected() const { return QStringView(m_begin, m_cursor - m_begin); }

    // Starts a new text in the same room.
    void restart()
    {
        m_cursor = m_begin;
        m_pendingBreaks = 0;
        m_pendingSpace = false;
        m_lineStart = true;
        m_hasText = false;
    }

    QString take()
    {
        // Required line breaks and collapsible spaces still pending at the end are dropped.
        if (m_cursor == m_begin)
            return {};
        m_text.truncate(m_cursor - m_begin);
        return std::move(m_text);
    }

private:
    // What beginString() may write: two line breaks as CR LF, or one space.
    static constexpr qsizetype kFlushRoom = 4;

    void reserve(qsizetype room)
    {
        if (m_end - m_cursor < room)
            grow(room);
    }

    void grow(qsizetype room)
    {
        const qsizetype used = m_cursor - m_begin;
        const qsizetype size = std::max(used + room, 2 * m_text.size());
        m_text.resize(size);
        m_begin = reinterpret_cast<char16_t*>(m_text.data());
        m_cursor = m_begin + used;
        m_end = m_begin + size;
    }

    // Room for two units is reserved.
    void ascii(unsigned char c, bool preformatted)
    {
        if (!preformatted && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
            m_pendingSpace = !m_lineStart;
            return;
        }
        beginString();
        m_lineStart = false;
        if (c == '\n')
            *m_cursor++ = u'\r';
        *m_cursor++ = char16_t(c);
    }

    // Before any string: the line breaks due (none before the first string) and a collapsed space.
    void beginString()
    {
        if (m_pendingBreaks != 0) {
            if (m_hasText) {
                for (int i = 0; i < m_pendingBreaks; ++i) {
                    *m_cursor++ = u'\r';
                    *m_cursor++ = u'\n';
                }
            }
            m_pendingBreaks = 0;
        }
        if (m_pendingSpace) {
            *m_cursor++ = u' ';
            m_pendingSpace = false;
        }
        m_hasText = true;
    }

    static bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

    // gumbo hands out valid UTF-8; anything else still decodes, as U+FFFD, without overreading.
    static char32_t decodeMultiByte(const unsigned char*& s, const unsigned char* end)
    {
        const unsigned char c = *s;
        const auto available = end - s;
        if ((c & 0xE0) == 0xC0 && available >= 2 && isContinuation(s[1])) {
            const char32_t cp = (char32_t(c & 0x1F) << 6) | (s[1] & 0x3F);
            s += 2;
            return cp >= 0x80 ? cp : 0xFFFD;
        }
        if ((c & 0xF0) == 0xE0 && available >= 3 && isContinuation(s[1]) && isContinuation(s[2])) {
            const char32_t cp = (char32_t(c & 0x0F) << 12) | (char32_t(s[1] & 0x3F) << 6) | (s[2] & 0x3F);
            s += 3;
            return cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF) ? cp : 0xFFFD;
        }
        if ((c & 0xF8) == 0xF0 && available >= 4 && isContinuation(s[1]) && isContinuation(s[2]) &&
            isContinuation(s[3])) {
            const char32_t cp = (char32_t(c & 0x07) << 18) | (char32_t(s[1] & 0x3F) << 12) |
                                (char32_t(s[2] & 0x3F) << 6) | (s[3] & 0x3F);
            s += 4;
            return cp >= 0x10000 && cp <= 0x10FFFF ? cp : 0xFFFD;
        }
        ++s;
        return 0xFFFD;
    }

    QString m_text;
    char16_t* m_begin = nullptr;
    char16_t* m_cursor = nullptr;
    char16_t* m_end = nullptr;
    int m_pendingBreaks = 0;
    bool m_pendingSpace = false;
    bool m_lineStart = true;
    bool m_hasText = false;
};

} // namespace veltro::renderedtext
