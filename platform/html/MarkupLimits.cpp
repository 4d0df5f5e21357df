#include "platform/html/MarkupLimits.h"

#include "platform/html/OpenElements.h"
#include "platform/html/TagReader.h"

#include <gumbo.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace veltro {

namespace {

using markup::Key;
using markup::OpenElements;
using markup::TagReader;
using markup::traitsOf;
using namespace markup; // the traits

// Reads the page's tags, follows the depth, and writes the page again without the tags and
// attributes beyond the limits once the first of them turns up.
class Limiter
{
public:
    Limiter(const QByteArray& page, MarkupLimits limits)
        : m_begin(page.constData()), m_end(m_begin + page.size()), m_limits(limits)
    {}

    bool run(QByteArray& page)
    {
        const char* p = m_begin;
        while (p < m_end) {
            const char* text = p;
            p = static_cast<const char*>(std::memchr(p, '<', std::size_t(m_end - p)));
            if (!p)
                break;
            if (m_elements.closedFormattingCount() != 0 && !TagReader::isSpaceOnly(text, p))
                reopenFormatting(text);
            p = readMarkup(p);
        }
        if (!m_changed)
            return false;
        keepUpTo(m_end);
        page = std::move(m_out);
        return true;
    }

private:
    // Reads what starts with '<' at p; returns where reading goes on.
    const char* readMarkup(const char* p)
    {
        qsizetype count = 0;
        const char* cutFrom = nullptr;
        const TagReader::Markup markup =
            m_reader.read(p, [&](const char* attribute, const char*, const char*, const char*) {
                if (++count > m_limits.maxAttributes && !cutFrom)
                    cutFrom = attribute;
            });
        switch (markup.kind) {
        case TagReader::Kind::StartTag:
        case TagReader::Kind::EndTag:
            break;
        default:
            return markup.end; // a tag cut off by the end of the page is dropped by the parser too
        }
        if (cutFrom)
            leaveOut(cutFrom, markup.attributesEnd);
        if (markup.kind == TagReader::Kind::EndTag) {
            closeElement(markup.key, p, markup.end);
            return markup.end;
        }
        return openElement(markup.key, attributesHash(markup.nameEnd, markup.end), markup.selfClosing, p, markup.end);
    }

    // Alike formatting elements are those with the same attributes, written the same way here.
    static std::uint32_t attributesHash(const char* from, const char* to)
    {
        std::uint32_t hash = 2166136261u; // FNV-1a
        for (; from < to; ++from)
            hash = (hash ^ std::uint8_t(*from)) * 16777619u;
        return hash;
    }

    const char* openElement(Key key, std::uint32_t attributes, bool selfClosing, const char* tagStart,
                            const char* tagEnd)
    {
        const std::uint16_t traits = traitsOf(key);
        const bool foreign = isForeign();
        if (key == GUMBO_TAG_PLAINTEXT && !foreign)
            return m_end;
        if ((traits & RawText) && !foreign)
            return m_reader.afterRawText(key, tagEnd);
        if (!closeImplied(key, traits))
            return tagEnd;
        if (reopensFormatting(key, traits))
            reopenFormatting(tagStart);
        if ((traits & Void) || (selfClosing && foreign))
            return tagEnd;
        const bool tooDeep = m_elements.size() >= m_limits.maxDepth;
        if ((traits & Formatting) && m_formattingLeftOut) {
            leaveOut(tagStart, tagEnd);
            return tagEnd;
        }
        if (traits & Formatting) {
            if (!m_elements.pushFormatting(key, attributes, m_limits.maxActiveFormatting, tooDeep) || tooDeep)
                leaveOut(tagStart, tagEnd);
            return tagEnd;
        }
        m_elements.push(key, tooDeep);
        if (tooDeep)
            leaveOut(tagStart, tagEnd);
        return tagEnd;
    }

    // Counts the copies of closed formatting elements the parser will make. Past the limit,
    // takes them off its list instead, by end tags put in before the text, and leaves out
    // the formatting elements that follow.
    void reopenFormatting(const char* at)
    {
        const int closed = m_elements.closedFormattingCount();
        if (closed == 0)
            return;
        if (m_reopened + closed <= m_maxReopened) {
            m_reopened += closed;
            m_elements.reopenFormatting();
            return;
        }
        m_formattingLeftOut = true;
        QByteArray endTags;
        for (const Key key : m_elements.forgetClosedFormatting())
            endTags += "</" + QByteArray(gumbo_normalized_tagname(GumboTag(key))) + '>';
        putIn(at, endTags);
    }

    // Blocks, lists and the parts of a table do not open the closed formatting elements
    // again; text and the other tags do.
    static bool reopensFormatting(Key key, std::uint16_t traits)
    {
        if (traits & ClosesP)
            return false;
        switch (key) {
        case GUMBO_TAG_HTML:
        case GUMBO_TAG_HEAD:
        case GUMBO_TAG_BODY:
        case GUMBO_TAG_HR:
        case GUMBO_TAG_TABLE:
        case GUMBO_TAG_CAPTION:
        case GUMBO_TAG_COLGROUP:
        case GUMBO_TAG_COL:
        case GUMBO_TAG_TBODY:
        case GUMBO_TAG_THEAD:
        case GUMBO_TAG_TFOOT:
        case GUMBO_TAG_TR:
        case GUMBO_TAG_TD:
        case GUMBO_TAG_TH:
            return false;
        default:
            return true;
        }
    }

    // Inside <svg> or <math>, where "/>" closes any element and <style> holds markup; not
    // inside the elements of theirs that hold HTML again.
    bool isForeign() const
    {
        const int foreign = m_elements.topmostOf({GUMBO_TAG_SVG, GUMBO_TAG_MATH});
        return foreign >= 0 && foreign > m_elements.topmostOf({GUMBO_TAG_FOREIGNOBJECT, GUMBO_TAG_DESC, GUMBO_TAG_TITLE,
                                                               GUMBO_TAG_MI, GUMBO_TAG_MO, GUMBO_TAG_MN, GUMBO_TAG_MS,
                                                               GUMBO_TAG_MTEXT, GUMBO_TAG_ANNOTATION_XML});
    }

    // Closes what the start tag of key closes; false when the parser ignores the tag.
    bool closeImplied(Key key, std::uint16_t traits)
    {
        OpenElements& open = m_elements;
        if (traits & ClosesP) {
            const int p = open.topmost(GUMBO_TAG_P);
            if (p >= 0 && p > std::max(open.topmostBoundary(), open.topmost(GUMBO_TAG_BUTTON)))
                open.popTo(p);
        }
        switch (key) {
        case GUMBO_TAG_HTML:
        case GUMBO_TAG_HEAD:
        case GUMBO_TAG_BODY:
            return false; // merged into the elements the parser has made
        case GUMBO_TAG_H1:
        case GUMBO_TAG_H2:
        case GUMBO_TAG_H3:
        case GUMBO_TAG_H4:
        case GUMBO_TAG_H5:
        case GUMBO_TAG_H6:
            if (!open.isEmpty() && open.top() >= GUMBO_TAG_H1 && open.top() <= GUMBO_TAG_H6)
                open.popTo(open.size() - 1);
            return true;
        case GUMBO_TAG_LI:
            closeItem(open.topmost(GUMBO_TAG_LI), open.topmostOf({GUMBO_TAG_UL, GUMBO_TAG_OL}));
            return true;
        case GUMBO_TAG_DD:
        case GUMBO_TAG_DT:
            closeItem(open.topmostOf({GUMBO_TAG_DD, GUMBO_TAG_DT}), open.topmost(GUMBO_TAG_DL));
            return true;
        case GUMBO_TAG_OPTION:
        case GUMBO_TAG_OPTGROUP:
            if (!open.isEmpty() && open.top() == GUMBO_TAG_OPTION)
                open.popTo(open.size() - 1);
            if (key == GUMBO_TAG_OPTGROUP && !open.isEmpty() && open.top() == GUMBO_TAG_OPTGROUP)
                open.popTo(open.size() - 1);
            return true;
        case GUMBO_TAG_FORM:
            return open.topmost(GUMBO_TAG_FORM) < 0;
        case GUMBO_TAG_A:
        case GUMBO_TAG_NOBR: {
            bool leftOut = false;
            m_elements.closeFormatting(key, leftOut);
            return true;
        }
        case GUMBO_TAG_BUTTON: {
            const int button = open.topmost(GUMBO_TAG_BUTTON);
            if (button >= 0 && button >= open.topmostBoundary())
                open.popTo(button);
            return true;
        }
        case GUMBO_TAG_TD:
        case GUMBO_TAG_TH:
        case GUMBO_TAG_TR:
        case GUMBO_TAG_TBODY:
        case GUMBO_TAG_THEAD:
        case GUMBO_TAG_TFOOT:
        case GUMBO_TAG_CAPTION:
        case GUMBO_TAG_COLGROUP:
            return openTablePart(key);
        default:
            return true;
        }
    }

    // A new list item closes the open one, unless a list or scope opened after it.
    void closeItem(int item, int list)
    {
        if (item >= 0 && item > std::max(list, m_elements.topmostBoundary()))
            m_elements.popTo(item);
    }

    // Parts of a table close everything back to the part that holds them; outside a table the
    // parser ignores them.
    bool openTablePart(Key key)
    {
        OpenElements& open = m_elements;
        const int table = open.topmost(GUMBO_TAG_TABLE);
        if (table < 0)
            return false;
        const int section = open.topmostOf({GUMBO_TAG_TBODY, GUMBO_TAG_THEAD, GUMBO_TAG_TFOOT});
        const int body = section > table ? section : table;
        if (key == GUMBO_TAG_TD || key == GUMBO_TAG_TH) {
            const int row = open.topmost(GUMBO_TAG_TR);
            open.popTo((row > body ? row : body) + 1);
        } else if (key == GUMBO_TAG_TR) {
            open.popTo(body + 1);
        } else {
            open.popTo(table + 1);
        }
        return true;
    }

    void closeElement(Key key, const char* tagStart, const char* tagEnd)
    {
        OpenElements& open = m_elements;
        const std::uint16_t traits = traitsOf(key);
        if (traits & Formatting) {
            bool leftOut = false;
            if (open.closeFormatting(key, leftOut)) {
                if (leftOut)
                    leaveOut(tagStart, tagEnd);
                return;
            }
        }
        const int place = open.topmost(key);
        if (place < 0)
            return;
        if (key == GUMBO_TAG_HTML || key == GUMBO_TAG_BODY || key == GUMBO_TAG_HEAD)
            return; // what follows still goes into the body
        if (!(traits & Special)) {
            if (place <= open.topmostSpecial())
                return;
        } else {
            const bool tablePart = key == GUMBO_TAG_TABLE || key == GUMBO_TAG_TR || key == GUMBO_TAG_TD ||
                                   key == GUMBO_TAG_TH || key == GUMBO_TAG_TBODY || key == GUMBO_TAG_THEAD ||
                                   key == GUMBO_TAG_TFOOT;
            int boundary = tablePart ? open.topmostTableBoundary() : open.topmostBoundary();
            if (key == GUMBO_TAG_LI)
                boundary = std::max(boundary, open.topmostOf({GUMBO_TAG_UL, GUMBO_TAG_OL}));
            if (place < boundary)
                return;
        }
        if (open.isLeftOut(place))
            leaveOut(tagStart, tagEnd);
        open.popTo(place);
    }

    // Leaves [from, to) out of the page written again; a part of it may be out already (the
    // attributes of a tag that is then left out whole).
    void leaveOut(const char* from, const char* to)
    {
        if (!m_changed) {
            m_changed = true;
            m_out.reserve(m_end - m_begin);
        }
        keepUpTo(from);
        m_kept = std::max(m_kept, to);
    }

    void putIn(const char* at, const QByteArray& text)
    {
        leaveOut(at, at);
        m_out.append(text);
    }

    void keepUpTo(const char* to)
    {
        if (to > m_kept)
            m_out.append(m_kept, to - m_kept);
        m_kept = std::max(m_kept, to);
    }

    const char* m_begin;
    const char* m_end;
    MarkupLimits m_limits;
    TagReader m_reader{m_end};
    OpenElements m_elements;
    const qint64 m_maxReopened =
        std::max(m_limits.minReopened, (m_end - m_begin) / std::max<qint64>(1, m_limits.bytesPerReopened));
    qint64 m_reopened = 0;
    bool m_formattingLeftOut = false;
    bool m_changed = false;
    const char* m_kept = m_begin; // the page before this is written again or left out
    QByteArray m_out;
};

} // namespace

bool limitMarkup(QByteArray& utf8, MarkupLimits limits)
{
    Limiter limiter(utf8, limits);
    return limiter.run(utf8);
}

} // namespace veltro
