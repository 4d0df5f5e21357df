#include "platform/html/OpenElements.h"

#include <algorithm>

namespace veltro::markup {

namespace {

using Traits = std::array<std::uint16_t, GUMBO_TAG_LAST>;

Traits makeTraits()
{
    Traits traits{};
    const auto mark = [&traits](std::uint16_t trait, std::initializer_list<GumboTag> tags) {
        for (const GumboTag tag : tags)
            traits[tag] |= trait;
    };
    // <image> is read as <img>; <isindex> becomes a form that closes itself.
    mark(Void, {GUMBO_TAG_AREA,  GUMBO_TAG_BASE,   GUMBO_TAG_BASEFONT, GUMBO_TAG_BGSOUND, GUMBO_TAG_BR,
                GUMBO_TAG_COL,   GUMBO_TAG_EMBED,  GUMBO_TAG_FRAME,    GUMBO_TAG_HR,      GUMBO_TAG_IMG,
                GUMBO_TAG_IMAGE, GUMBO_TAG_INPUT,  GUMBO_TAG_KEYGEN,   GUMBO_TAG_LINK,    GUMBO_TAG_META,
                GUMBO_TAG_PARAM, GUMBO_TAG_SOURCE, GUMBO_TAG_TRACK,    GUMBO_TAG_WBR,     GUMBO_TAG_ISINDEX});
    // <noscript> is left out: gumbo parses its contents as markup.
    mark(RawText, {GUMBO_TAG_SCRIPT, GUMBO_TAG_STYLE, GUMBO_TAG_TEXTAREA, GUMBO_TAG_TITLE, GUMBO_TAG_XMP,
                   GUMBO_TAG_IFRAME, GUMBO_TAG_NOEMBED, GUMBO_TAG_NOFRAMES});
    mark(Special,
         {GUMBO_TAG_ADDRESS,  GUMBO_TAG_APPLET,   GUMBO_TAG_ARTICLE,    GUMBO_TAG_ASIDE,        GUMBO_TAG_BLOCKQUOTE,
          GUMBO_TAG_BODY,     GUMBO_TAG_BUTTON,   GUMBO_TAG_CAPTION,    GUMBO_TAG_CENTER,       GUMBO_TAG_COLGROUP,
          GUMBO_TAG_DD,       GUMBO_TAG_DETAILS,  GUMBO_TAG_DIR,        GUMBO_TAG_DIV,          GUMBO_TAG_DL,
          GUMBO_TAG_DT,       GUMBO_TAG_FIELDSET, GUMBO_TAG_FIGCAPTION, GUMBO_TAG_FIGURE,       GUMBO_TAG_FOOTER,
          GUMBO_TAG_FORM,     GUMBO_TAG_FRAMESET, GUMBO_TAG_H1,         GUMBO_TAG_H2,           GUMBO_TAG_H3,
          GUMBO_TAG_H4,       GUMBO_TAG_H5,       GUMBO_TAG_H6,         GUMBO_TAG_HEAD,         GUMBO_TAG_HEADER,
          GUMBO_TAG_HGROUP,   GUMBO_TAG_HTML,     GUMBO_TAG_LI,         GUMBO_TAG_LISTING,      GUMBO_TAG_MAIN,
          GUMBO_TAG_MARQUEE,  GUMBO_TAG_MENU,     GUMBO_TAG_NAV,        GUMBO_TAG_NOSCRIPT,     GUMBO_TAG_OBJECT,
          GUMBO_TAG_OL,       GUMBO_TAG_P,        GUMBO_TAG_PLAINTEXT,  GUMBO_TAG_PRE,          GUMBO_TAG_SECTION,
          GUMBO_TAG_SELECT,   GUMBO_TAG_SUMMARY,  GUMBO_TAG_TABLE,      GUMBO_TAG_TBODY,        GUMBO_TAG_TD,
          GUMBO_TAG_TEMPLATE, GUMBO_TAG_TFOOT,    GUMBO_TAG_TH,         GUMBO_TAG_THEAD,        GUMBO_TAG_TR,
          GUMBO_TAG_UL,       GUMBO_TAG_MATH,     GUMBO_TAG_SVG,        GUMBO_TAG_FOREIGNOBJECT});
    mark(Boundary, {GUMBO_TAG_APPLET, GUMBO_TAG_CAPTION, GUMBO_TAG_HTML, GUMBO_TAG_TABLE, GUMBO_TAG_TD, GUMBO_TAG_TH,
                    GUMBO_TAG_MARQUEE, GUMBO_TAG_OBJECT, GUMBO_TAG_TEMPLATE, GUMBO_TAG_FOREIGNOBJECT});
    mark(TableBoundary, {GUMBO_TAG_HTML, GUMBO_TAG_TABLE, GUMBO_TAG_TEMPLATE});
    mark(Formatting,
         {GUMBO_TAG_A, GUMBO_TAG_B, GUMBO_TAG_BIG, GUMBO_TAG_CODE, GUMBO_TAG_EM, GUMBO_TAG_FONT, GUMBO_TAG_I,
          GUMBO_TAG_NOBR, GUMBO_TAG_S, GUMBO_TAG_SMALL, GUMBO_TAG_STRIKE, GUMBO_TAG_STRONG, GUMBO_TAG_TT, GUMBO_TAG_U});
    mark(Marker, {GUMBO_TAG_APPLET, GUMBO_TAG_OBJECT, GUMBO_TAG_MARQUEE, GUMBO_TAG_TEMPLATE, GUMBO_TAG_TD, GUMBO_TAG_TH,
                  GUMBO_TAG_CAPTION});
    mark(ClosesP, {GUMBO_TAG_ADDRESS,    GUMBO_TAG_ARTICLE, GUMBO_TAG_ASIDE,  GUMBO_TAG_BLOCKQUOTE, GUMBO_TAG_CENTER,
                   GUMBO_TAG_DETAILS,    GUMBO_TAG_DIR,     GUMBO_TAG_DIV,    GUMBO_TAG_DL,         GUMBO_TAG_FIELDSET,
                   GUMBO_TAG_FIGCAPTION, GUMBO_TAG_FIGURE,  GUMBO_TAG_FOOTER, GUMBO_TAG_HEADER,     GUMBO_TAG_HGROUP,
                   GUMBO_TAG_MAIN,       GUMBO_TAG_MENU,    GUMBO_TAG_NAV,    GUMBO_TAG_OL,         GUMBO_TAG_P,
                   GUMBO_TAG_SECTION,    GUMBO_TAG_SUMMARY, GUMBO_TAG_UL,     GUMBO_TAG_H1,         GUMBO_TAG_H2,
                   GUMBO_TAG_H3,         GUMBO_TAG_H4,      GUMBO_TAG_H5,     GUMBO_TAG_H6,         GUMBO_TAG_PRE,
                   GUMBO_TAG_LISTING,    GUMBO_TAG_FORM,    GUMBO_TAG_LI,     GUMBO_TAG_DD,         GUMBO_TAG_DT,
                   GUMBO_TAG_XMP});
    return traits;
}

const Traits& traits()
{
    static const Traits table = makeTraits();
    return table;
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

} // namespace

Key keyOf(const char* name, std::size_t length)
{
    const GumboTag tag = gumbo_tagn_enum(name, unsigned(length));
    if (tag != GUMBO_TAG_UNKNOWN)
        return Key(tag);
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (std::size_t i = 0; i < length; ++i)
        hash = (hash ^ std::uint8_t(lower(name[i]))) * 16777619u;
    return Key(GUMBO_TAG_LAST) + 1 + (hash >> 1);
}

Key KeyCache::remembered(const char* name, std::size_t length)
{
    if (length == 0 || length > 7)
        return markup::keyOf(name, length);
    std::uint64_t packed = std::uint64_t(length) << 56;
    for (std::size_t i = 0; i < length; ++i)
        packed |= std::uint64_t(std::uint8_t(lower(name[i]))) << (8 * i);
    Slot& slot = m_slots[(packed * 0x9E3779B97F4A7C15u) >> 58];
    if (slot.name != packed) {
        slot.name = packed;
        slot.key = markup::keyOf(name, length);
    }
    return slot.key;
}

std::uint16_t traitsOf(Key key)
{
    return key < GUMBO_TAG_LAST ? traits()[key] : 0;
}

int OpenElements::topmost(Key key) const
{
    const std::vector<int>* places = placesOf(key);
    return places && !places->empty() ? places->back() : -1;
}

int OpenElements::topmostOf(std::initializer_list<GumboTag> tags) const
{
    int place = -1;
    for (const GumboTag tag : tags)
        place = std::max(place, topmost(Key(tag)));
    return place;
}

void OpenElements::push(Key key, bool leftOut)
{
    const int place = size();
    m_entries.push_back({key, leftOut});
    placesFor(key).push_back(place);
    const std::uint16_t traits = traitsOf(key);
    if (traits & Special)
        m_special.push_back(place);
    if (traits & Boundary)
        m_boundary.push_back(place);
    if (traits & TableBoundary)
        m_tableBoundary.push_back(place);
    if ((traits & Marker) && !leftOut)
        m_active.push_back({key, 0, place, true, false});
}

bool OpenElements::pushFormatting(Key key, std::uint32_t attributes, int maxActive, bool leftOut)
{
    if (leftOut) {
        push(key, true);
        return true;
    }
    const std::size_t first = firstActiveAfterMarker();
    std::size_t alike = 0;
    std::size_t earliest = m_active.size();
    for (std::size_t i = first; i < m_active.size(); ++i) {
        if (m_active[i].key == key && m_active[i].attributes == attributes) {
            earliest = std::min(earliest, i);
            ++alike;
        }
    }
    if (alike >= 3)
        m_active.erase(m_active.begin() + std::ptrdiff_t(earliest));
    else if (m_active.size() - first >= std::size_t(maxActive))
        return false;
    push(key, false);
    m_active.push_back({key, attributes, size() - 1, false, false});
    return true;
}

void OpenElements::popTo(int place)
{
    while (size() > place) {
        const int last = size() - 1;
        const Entry entry = m_entries.back();
        placesFor(entry.key).pop_back();
        for (std::vector<int>* stack : {&m_special, &m_boundary, &m_tableBoundary}) {
            if (!stack->empty() && stack->back() == last)
                stack->pop_back();
        }
        const std::uint16_t traits = traitsOf(entry.key);
        if (traits & (Marker | Formatting)) {
            for (std::size_t i = m_active.size(); i > 0; --i) {
                Active& active = m_active[i - 1];
                if (active.place != last)
                    continue;
                if (active.marker)
                    m_active.resize(i - 1); // a cell takes its formatting elements with it
                else
                    active.place = -1;
                break;
            }
        }
        m_entries.pop_back();
    }
}

int OpenElements::closedFormattingCount() const
{
    int count = 0;
    for (std::size_t i = firstActiveAfterMarker(); i < m_active.size(); ++i)
        count += m_active[i].place < 0 ? 1 : 0;
    return count;
}

std::vector<Key> OpenElements::forgetClosedFormatting()
{
    std::vector<Key> keys;
    for (std::size_t i = m_active.size(); i > firstActiveAfterMarker(); --i) {
        if (m_active[i - 1].place >= 0)
            continue;
        keys.push_back(m_active[i - 1].key);
        m_active.erase(m_active.begin() + std::ptrdiff_t(i - 1));
    }
    return keys;
}

void OpenElements::reopenFormatting()
{
    for (std::size_t i = firstActiveAfterMarker(); i < m_active.size(); ++i) {
        if (m_active[i].place >= 0)
            continue;
        push(m_active[i].key, false);
        m_active[i].place = size() - 1;
    }
}

bool OpenElements::closeFormatting(Key key, bool& leftOut)
{
    leftOut = false;
    const std::size_t first = firstActiveAfterMarker();
    for (std::size_t i = m_active.size(); i > first; --i) {
        const Active active = m_active[i - 1];
        if (active.key != key)
            continue;
        m_active.erase(m_active.begin() + std::ptrdiff_t(i - 1));
        // With a block opened inside it, the parser moves that block out instead of closing
        // it: the element is taken to stay open.
        if (active.place >= 0 && active.place > topmostSpecial()) {
            leftOut = isLeftOut(active.place);
            popTo(active.place);
        }
        return true;
    }
    return false;
}

const std::vector<int>* OpenElements::placesOf(Key key) const
{
    if (key < GUMBO_TAG_LAST)
        return &m_known[key];
    const auto it = m_unknown.find(key);
    return it == m_unknown.end() ? nullptr : &it->second;
}

std::size_t OpenElements::firstActiveAfterMarker() const
{
    for (std::size_t i = m_active.size(); i > 0; --i) {
        if (m_active[i - 1].marker)
            return i;
    }
    return 0;
}

} // namespace veltro::markup
