#pragma once

#include "platform/html/TagKey.h"

#include <cstddef>
#include <cstring>

namespace veltro::markup {

// Reads what starts with a '<' of a page the way the HTML tokenizer splits it: a start or end
// tag with its name and attributes, a comment, a declaration (<!DOCTYPE ...>), a bogus comment,
// or a '<' that is only text. The markup limits read the page's tags with it before gumbo, and
// the quick reading of chart tables reads them with it instead of gumbo. end is the page's end.
class TagReader
{
public:
    enum class Kind : std::uint8_t {
        Text, // a '<' that starts no markup
        StartTag,
        EndTag,
        Comment,      // "<!--" ... : end is where the tokenizer ends it
        Declaration,  // "<!" not followed by "--": a doctype, or a bogus comment up to '>'
        BogusComment, // "<?" ..., "</" not followed by a letter
        CutOff,       // a tag or comment that the end of the page cuts off: the parser drops it
    };

    struct Markup
    {
        Kind kind = Kind::Text;
        const char* end = nullptr; // where reading goes on
        Key key = 0;
        const char* name = nullptr; // of a tag
        const char* nameEnd = nullptr;
        const char* attributesEnd = nullptr; // the '>' or the "/>" that ends a tag
        bool selfClosing = false;
        // A comment ended by "-->" after its "<!--", not by the end of the page, by "--!>", nor
        // at once ("<!-->", "<!--->").
        bool plainComment = false;
    };

    TagReader(const char* end) : m_end(end) {}

    // p is at a '<'. visit(attribute, nameEnd, value, valueEnd) is called for each attribute of
    // a tag, in order; the value is as written (between its quotes), empty when there is none.
    template <typename Visit> Markup read(const char* p, Visit&& visit)
    {
        Markup markup;
        const char* next = p + 1;
        markup.end = next;
        if (next >= m_end)
            return markup;
        if (*next == '!') {
            if (startsWith(next, "!--")) {
                markup.kind = Kind::Comment;
                markup.end = afterComment(next + 3, &markup.plainComment);
            } else {
                markup.kind = Kind::Declaration;
                markup.end = afterBogusComment(next);
            }
            return markup;
        }
        // "</" that the page ends on is text, as "<" is.
        if (*next == '/' && next + 1 >= m_end)
            return markup;
        if (*next == '?' || (*next == '/' && !isAsciiLetter(next[1]))) {
            markup.kind = Kind::BogusComment;
            markup.end = afterBogusComment(next);
            return markup;
        }
        const bool endTag = *next == '/';
        const char* name = endTag ? next + 1 : next;
        if (!isAsciiLetter(*name))
            return markup;
        const char* q = name;
        while (q < m_end && !isSpace(*q) && *q != '/' && *q != '>')
            ++q;
        markup.key = m_keys.keyOf(name, std::size_t(q - name));
        markup.name = name;
        markup.nameEnd = q;
        const char* const tagEnd = readAttributes(q, markup.selfClosing, visit);
        if (!tagEnd) {
            markup.kind = Kind::CutOff;
            markup.end = m_end;
            return markup;
        }
        markup.kind = endTag ? Kind::EndTag : Kind::StartTag;
        markup.attributesEnd = markup.selfClosing ? tagEnd - 2 : tagEnd - 1;
        markup.end = tagEnd;
        return markup;
    }

    Markup read(const char* p)
    {
        return read(p, [](const char*, const char*, const char*, const char*) {});
    }

    // The contents of <script>, <style> and the like run to their end tag; p is after the
    // start tag. Returns the place after the end tag, or the end of the page.
    const char* afterRawText(Key key, const char* p);

    const char* afterBogusComment(const char* p) const
    {
        const auto* close = static_cast<const char*>(std::memchr(p, '>', std::size_t(m_end - p)));
        return close ? close + 1 : m_end;
    }

    // p is just after "<!--"; "<!-->", "<!--->", "-->" and "--!>" end a comment. plain, if
    // given, tells whether "-->" did, after the opening.
    const char* afterComment(const char* p, bool* plain = nullptr) const;

    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
    static bool isSpaceOnly(const char* from, const char* to)
    {
        for (; from < to; ++from) {
            if (!isSpace(*from))
                return false;
        }
        return true;
    }
    static bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
    static bool equalsIgnoringCase(const char* text, const char* lowerName, std::size_t length)
    {
        for (std::size_t i = 0; i < length; ++i) {
            if (lower(text[i]) != lowerName[i])
                return false;
        }
        return true;
    }

    bool startsWith(const char* p, const char* text) const
    {
        const std::size_t length = std::strlen(text);
        return std::size_t(m_end - p) >= length && std::memcmp(p, text, length) == 0;
    }

private:
    // Reads the attributes from p to the tag's '>'; returns the place after it, or null at
    // the end of the page.
    template <typename Visit> const char* readAttributes(const char* p, bool& selfClosing, Visit& visit) const
    {
        for (;;) {
            while (p < m_end && isSpace(*p))
                ++p;
            if (p >= m_end)
                return nullptr;
            if (*p == '>')
                break;
            if (*p == '/') {
                ++p;
                if (p < m_end && *p == '>') {
                    selfClosing = true;
                    --p;
                    break;
                }
                continue;
            }
            const char* const attribute = p;
            ++p; // a first '=' belongs to the name
            while (p < m_end && !isSpace(*p) && *p != '/' && *p != '>' && *p != '=')
                ++p;
            const char* const nameEnd = p;
            const char* value = nameEnd;
            const char* valueEnd = nameEnd;
            while (p < m_end && isSpace(*p))
                ++p;
            if (p < m_end && *p == '=') {
                ++p;
                while (p < m_end && isSpace(*p))
                    ++p;
                if (p < m_end && (*p == '"' || *p == '\'')) {
                    const auto* close = static_cast<const char*>(std::memchr(p + 1, *p, std::size_t(m_end - p - 1)));
                    if (!close)
                        return nullptr;
                    value = p + 1;
                    valueEnd = close;
                    p = close + 1;
                } else {
                    value = p;
                    while (p < m_end && !isSpace(*p) && *p != '>')
                        ++p;
                    valueEnd = p;
                }
            }
            visit(attribute, nameEnd, value, valueEnd);
        }
        return selfClosing ? p + 2 : p + 1;
    }

    const char* m_end;
    KeyCache m_keys;
};

} // namespace veltro::markup
