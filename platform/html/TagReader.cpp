/*
 * Finds where raw text and comments end, jumping with memchr from one candidate '<' or '-' to the
 * next; both scans give the place after the terminator, or m_end when the page ends first.
 */
#include "platform/html/TagReader.h"

#include <gumbo.h>

namespace veltro::markup {

const char* TagReader::afterRawText(Key key, const char* p)
{
    const char* name = gumbo_normalized_tagname(GumboTag(key));
    const std::size_t length = std::strlen(name);
    while (p < m_end) {
        p = static_cast<const char*>(std::memchr(p, '<', std::size_t(m_end - p)));
        if (!p || std::size_t(m_end - p) < length + 2)
            return m_end;
        if (p[1] == '/' && equalsIgnoringCase(p + 2, name, length)) {
            const char* after = p + 2 + length;
            // The name must stop here, so "/scripts" does not close a script.
            if (after >= m_end || isSpace(*after) || *after == '/' || *after == '>') {
                bool ignored = false;
                auto noVisit = [](const char*, const char*, const char*, const char*) {};
                // Read as attributes, so a '>' inside a quoted value does not end the tag.
                const char* close = readAttributes(after, ignored, noVisit);
                return close ? close : m_end;
            }
        }
        ++p;
    }
    return m_end;
}

const char* TagReader::afterComment(const char* p) const
{
    if (p < m_end && *p == '>')
        return p + 1;
    if (m_end - p >= 2 && p[0] == '-' && p[1] == '>')
        return p + 2;
    while (p < m_end) {
        p = static_cast<const char*>(std::memchr(p, '-', std::size_t(m_end - p)));
        if (!p || m_end - p < 3)
            return m_end;
        if (p[1] == '-' && p[2] == '>')
            return p + 3;
        if (p[1] == '-' && p[2] == '!' && m_end - p >= 4 && p[3] == '>')
            return p + 4;
        // One step only, since dashes overlap: in "--->" the match starts at the second dash.
        ++p;
    }
    return m_end;
}

} // namespace veltro::markup
