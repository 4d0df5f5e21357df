#pragma once

// The steps of rendered text that do not depend on how the page was parsed: what an element
// adds around its content by its display, and when a text of white space alone is not rendered.
// renderedText() applies them to gumbo's tree; the quick reading of chart tables applies them
// to the tags as it reads them, so that both give the same text.

#include "platform/html/DefaultStyle.h"
#include "platform/html/TextCollector.h"

#include <cstddef>
#include <cstdint>

namespace veltro::renderedtext {

// What came last among the rendered children of an element: it decides whether a text node of
// white space alone is rendered at all.
enum class Previous : std::uint8_t { Nothing, Inline, Block, LineBreak, TextEndingInSpace };

inline bool isHtmlSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Chromium makes no layout object for a text node of HTML white space alone in some places:
// first in a block, after a block, after a <br>, after text that ends in white space. Mostly
// that equals collapsing it away, but a form feed counts as such white space here while
// elsewhere it is an ordinary character. Only nodes that hold one need the rule.
inline bool isUnrenderedSpaceOnlyText(const char* text, size_t length, Display parent, Previous previous)
{
    if (length == 0 || !isHtmlSpace(static_cast<unsigned char>(text[0])))
        return false;
    bool formFeed = false;
    for (size_t i = 0; i < length; ++i) {
        if (!isHtmlSpace(static_cast<unsigned char>(text[i])))
            return false;
        formFeed = formFeed || text[i] == '\f';
    }
    if (!formFeed)
        return false;
    switch (previous) {
    case Previous::Nothing:
        return !isInlineContainer(parent);
    case Previous::Inline:
        return false;
    case Previous::Block:
    case Previous::LineBreak:
    case Previous::TextEndingInSpace:
        return true;
    }
    return false;
}

inline Previous previousAfterText(const char* text, size_t length)
{
    return isHtmlSpace(static_cast<unsigned char>(text[length - 1])) ? Previous::TextEndingInSpace : Previous::Inline;
}

inline Previous previousAfterElement(Display display)
{
    return display == Display::LineBreak ? Previous::LineBreak
           : isBlockLevel(display)       ? Previous::Block
                                         : Previous::Inline;
}

// Before the content of an element whose content is collected.
inline void enterElement(TextCollector& out, Display display)
{
    switch (display) {
    case Display::Cell:
    case Display::Row:
    case Display::TableSection:
        out.lineBoundary();
        break;
    case Display::InlineBlock:
    case Display::Select:
    case Display::Svg:
        out.atomicInline();
        out.lineBoundary();
        break;
    default:
        if (const int breaks = requiredLineBreaks(display))
            out.requiredLineBreaks(breaks);
        break;
    }
}

// After the content of an element; last: no cell follows the cell in its row, no row follows
// the row in its table.
inline void leaveElement(TextCollector& out, Display display, bool last)
{
    switch (display) {
    case Display::Cell:
        out.lineBoundary();
        if (!last)
            out.tab();
        break;
    case Display::Row:
        out.lineBoundary();
        if (!last)
            out.lineFeed();
        break;
    case Display::TableSection:
        out.lineBoundary();
        break;
    case Display::InlineBlock:
    case Display::Select:
    case Display::Svg:
        out.atomicInlineEnd();
        break;
    default:
        if (const int breaks = requiredLineBreaks(display))
            out.requiredLineBreaks(breaks);
        break;
    }
}

// A rendered child element: a <br> or a replaced element is done with here; for any other,
// true, and its content is collected next.
inline bool beginChild(TextCollector& out, Display display)
{
    switch (display) {
    case Display::LineBreak:
        out.lineBoundary();
        out.lineFeed();
        return false;
    case Display::Atomic:
        out.atomicInline();
        return false;
    default:
        enterElement(out, display);
        return true;
    }
}

} // namespace veltro::renderedtext
