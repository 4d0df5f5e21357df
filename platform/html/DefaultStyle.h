#pragma once

// The part of the browsers' default style sheet that decides an element's rendered text: which
// elements are not rendered, which are blocks, table parts or replaced elements, and where white
// space is preserved. Used by renderedText() only.

#include <QByteArray>

#include <gumbo.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace veltro::renderedtext {

// How the default style sheet lays out an element, as far as its text is concerned.
enum class Display : std::uint8_t {
    None,         // not rendered: no text, and no part in white-space collapsing
    Inline,       // text flows into the surrounding line
    LineBreak,    // <br>
    Block,        // block-level: one required line break before and after
    Paragraph,    // <p>: two
    Preformatted, // block-level with white-space: pre
    Details,      // block-level; closed, it shows its first <summary> only
    Table,        // block-level; white space directly inside table parts is not rendered
    TableSection, // tbody, thead, tfoot
    Row,          // a line feed after every row but the table's last
    Cell,         // a tab after every cell but the row's last
    Atomic,       // replaced element (img, input, ...): breaks white-space runs, gives no text
    InlineBlock,  // atomic on its line, its content lays out inside (button, marquee)
    Select,       // inline-block whose options are blocks
    Svg,          // atomic; only the text of its <text> elements is rendered
    SvgText,      // an SVG <text>: a block of its own
    SvgOther,     // any other SVG element
};

inline constexpr std::array<Display, GUMBO_TAG_LAST + 1> makeHtmlDisplays()
{
    std::array<Display, GUMBO_TAG_LAST + 1> d{};
    d.fill(Display::Inline);
    for (GumboTag tag :
         {GUMBO_TAG_HEAD,    GUMBO_TAG_TITLE,    GUMBO_TAG_BASE,     GUMBO_TAG_LINK,     GUMBO_TAG_META,
          GUMBO_TAG_STYLE,   GUMBO_TAG_SCRIPT,   GUMBO_TAG_NOSCRIPT, GUMBO_TAG_TEMPLATE, GUMBO_TAG_AREA,
          GUMBO_TAG_PARAM,   GUMBO_TAG_SOURCE,   GUMBO_TAG_TRACK,    GUMBO_TAG_DATALIST, GUMBO_TAG_RP,
          GUMBO_TAG_NOEMBED, GUMBO_TAG_NOFRAMES, GUMBO_TAG_BASEFONT, GUMBO_TAG_EMBED,    GUMBO_TAG_COLGROUP,
          GUMBO_TAG_COL,     GUMBO_TAG_FRAMESET, GUMBO_TAG_FRAME})
        d[tag] = Display::None;
    for (GumboTag tag : {GUMBO_TAG_IMG, GUMBO_TAG_IMAGE, GUMBO_TAG_INPUT, GUMBO_TAG_TEXTAREA, GUMBO_TAG_IFRAME,
                         GUMBO_TAG_VIDEO, GUMBO_TAG_AUDIO, GUMBO_TAG_CANVAS, GUMBO_TAG_METER, GUMBO_TAG_PROGRESS})
        d[tag] = Display::Atomic;
    for (GumboTag tag :
         {GUMBO_TAG_HTML,       GUMBO_TAG_BODY,   GUMBO_TAG_ARTICLE,    GUMBO_TAG_SECTION, GUMBO_TAG_NAV,
          GUMBO_TAG_ASIDE,      GUMBO_TAG_H1,     GUMBO_TAG_H2,         GUMBO_TAG_H3,      GUMBO_TAG_H4,
          GUMBO_TAG_H5,         GUMBO_TAG_H6,     GUMBO_TAG_HGROUP,     GUMBO_TAG_HEADER,  GUMBO_TAG_FOOTER,
          GUMBO_TAG_ADDRESS,    GUMBO_TAG_HR,     GUMBO_TAG_BLOCKQUOTE, GUMBO_TAG_OL,      GUMBO_TAG_UL,
          GUMBO_TAG_LI,         GUMBO_TAG_DL,     GUMBO_TAG_DT,         GUMBO_TAG_DD,      GUMBO_TAG_FIGURE,
          GUMBO_TAG_FIGCAPTION, GUMBO_TAG_MAIN,   GUMBO_TAG_DIV,        GUMBO_TAG_CAPTION, GUMBO_TAG_FORM,
          GUMBO_TAG_FIELDSET,   GUMBO_TAG_LEGEND, GUMBO_TAG_OPTGROUP,   GUMBO_TAG_OPTION,  GUMBO_TAG_MENU,
          GUMBO_TAG_DIR,        GUMBO_TAG_CENTER, GUMBO_TAG_SUMMARY})
        d[tag] = Display::Block;
    for (GumboTag tag : {GUMBO_TAG_PRE, GUMBO_TAG_LISTING, GUMBO_TAG_XMP, GUMBO_TAG_PLAINTEXT})
        d[tag] = Display::Preformatted;
    for (GumboTag tag : {GUMBO_TAG_TBODY, GUMBO_TAG_THEAD, GUMBO_TAG_TFOOT})
        d[tag] = Display::TableSection;
    d[GUMBO_TAG_BR] = Display::LineBreak;
    d[GUMBO_TAG_P] = Display::Paragraph;
    d[GUMBO_TAG_DETAILS] = Display::Details;
    d[GUMBO_TAG_TABLE] = Display::Table;
    d[GUMBO_TAG_TR] = Display::Row;
    d[GUMBO_TAG_TD] = Display::Cell;
    d[GUMBO_TAG_TH] = Display::Cell;
    d[GUMBO_TAG_BUTTON] = Display::InlineBlock;
    d[GUMBO_TAG_MARQUEE] = Display::InlineBlock;
    d[GUMBO_TAG_SELECT] = Display::Select;
    return d;
}

inline constexpr std::array<Display, GUMBO_TAG_LAST + 1> kHtmlDisplays = makeHtmlDisplays();

inline bool isHtml(const GumboNode* node, GumboTag tag)
{
    return node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == tag &&
           node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML;
}

inline bool isTablePart(const GumboNode* node)
{
    if (!node || node->type != GUMBO_NODE_ELEMENT || node->v.element.tag_namespace != GUMBO_NAMESPACE_HTML)
        return false;
    switch (node->v.element.tag) {
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TBODY:
    case GUMBO_TAG_THEAD:
    case GUMBO_TAG_TFOOT:
    case GUMBO_TAG_TR:
        return true;
    default:
        return false;
    }
}

// gumbo lower-cases the attribute names of HTML elements, so an exact comparison will do (and
// costs less than gumbo_get_attribute's case-insensitive one, on a path taken for every cell).
inline const GumboAttribute* attribute(const GumboElement& element, const char* name)
{
    const GumboVector& attributes = element.attributes;
    for (unsigned i = 0; i < attributes.length; ++i) {
        const auto* attribute = static_cast<const GumboAttribute*>(attributes.data[i]);
        if (attribute->name[0] == name[0] && std::strcmp(attribute->name, name) == 0)
            return attribute;
    }
    return nullptr;
}

inline bool tagNameIs(const GumboElement& element, const char* lowerName)
{
    GumboStringPiece name = element.original_tag;
    // Elements the parser made up have no source text (gumbo asserts on anything but a tag).
    if (name.length == 0 || name.data[0] != '<')
        return false;
    gumbo_tag_from_original_text(&name);
    const size_t length = std::strlen(lowerName);
    if (name.length != length)
        return false;
    for (size_t i = 0; i < length; ++i) {
        char c = name.data[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != lowerName[i])
            return false;
    }
    return true;
}

inline Display displayOf(const GumboNode* node)
{
    if (node->type == GUMBO_NODE_TEMPLATE)
        return Display::None;
    const GumboElement& element = node->v.element;
    switch (element.tag_namespace) {
    case GUMBO_NAMESPACE_SVG:
        if (element.tag == GUMBO_TAG_SVG)
            return Display::Svg;
        if (element.tag == GUMBO_TAG_FOREIGNOBJECT)
            return Display::None;
        return element.tag == GUMBO_TAG_UNKNOWN && tagNameIs(element, "text") ? Display::SvgText : Display::SvgOther;
    case GUMBO_NAMESPACE_MATHML:
        return Display::Inline;
    case GUMBO_NAMESPACE_HTML:
        break;
    }
    // hidden="until-found" too: Chromium leaves such content out of innerText.
    if (element.attributes.length != 0 && attribute(element, "hidden"))
        return Display::None;
    switch (element.tag) {
    case GUMBO_TAG_INPUT: {
        const GumboAttribute* type = attribute(element, "type");
        return type && qstricmp(type->value, "hidden") == 0 ? Display::None : Display::Atomic;
    }
    case GUMBO_TAG_AUDIO:
        return attribute(element, "controls") ? Display::Atomic : Display::None;
    case GUMBO_TAG_FORM:
        // A form that the parser left between table parts is empty; the default style sheet
        // hides it so that it makes no block there.
        return isTablePart(node->parent) ? Display::None : Display::Block;
    case GUMBO_TAG_UNKNOWN:
        // Elements newer than gumbo's tag list.
        if (tagNameIs(element, "dialog"))
            return attribute(element, "open") ? Display::Block : Display::None;
        if (tagNameIs(element, "search"))
            return Display::Block;
        return Display::Inline;
    default:
        return kHtmlDisplays[element.tag];
    }
}

enum class WhiteSpace : std::uint8_t { Inherit, Preserve, Collapse };

// The white-space property as far as the default style sheet sets it: pre for <pre> and its
// kin, collapsing for <nobr>, <marquee>, <select> and <td nowrap>. Tables inherit it, in quirks
// mode too.
inline WhiteSpace whiteSpaceOf(const GumboNode* node, Display display)
{
    switch (display) {
    case Display::Preformatted:
        return WhiteSpace::Preserve;
    case Display::Cell:
        return attribute(node->v.element, "nowrap") ? WhiteSpace::Collapse : WhiteSpace::Inherit;
    case Display::Select:
        return WhiteSpace::Collapse;
    default:
        return isHtml(node, GUMBO_TAG_NOBR) || isHtml(node, GUMBO_TAG_MARQUEE) ? WhiteSpace::Collapse
                                                                               : WhiteSpace::Inherit;
    }
}

inline bool isPreformatted(const GumboNode* node, Display display, bool inherited)
{
    switch (whiteSpaceOf(node, display)) {
    case WhiteSpace::Preserve:
        return true;
    case WhiteSpace::Collapse:
        return false;
    case WhiteSpace::Inherit:
        break;
    }
    return inherited;
}

inline int requiredLineBreaks(Display display)
{
    switch (display) {
    case Display::Paragraph:
        return 2;
    case Display::Block:
    case Display::Preformatted:
    case Display::Details:
    case Display::Table:
    case Display::SvgText:
        return 1;
    default:
        return 0;
    }
}

inline bool isBlockLevel(Display display)
{
    switch (display) {
    case Display::Block:
    case Display::Paragraph:
    case Display::Preformatted:
    case Display::Details:
    case Display::Table:
        return true;
    default:
        return false;
    }
}

inline bool isInlineContainer(Display display)
{
    return display == Display::Inline || display == Display::SvgOther;
}

} // namespace veltro::renderedtext
