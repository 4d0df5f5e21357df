#pragma once

// The part of the browsers' default style sheet that decides an element's rendered text beyond
// each tag's display (kept in the tag table, TagTraits.h): what attributes change, and where
// white space is preserved. Used by renderedText() and, through the text rules, by the quick
// reading of chart rows.

#include "platform/html/TagTraits.h"

#include <QByteArray>

#include <gumbo.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace veltro::renderedtext {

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
        return htmlDisplayOf(element.tag);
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

inline constexpr bool isBlockLevel(Display display)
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
