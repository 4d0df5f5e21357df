#pragma once

// The one table of the tags HTML knows, for the three readers of tags here: how the parser's
// tree builder treats each (the open-element rules of the markup limits), how the default style
// lays it out (rendered text), and whether the quick reading of chart rows follows it.

#include "platform/html/TagKey.h"

#include <gumbo.h>

#include <array>
#include <cstdint>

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

} // namespace veltro::renderedtext

namespace veltro::markup {

enum Trait : std::uint16_t {
    Void = 1,           // never opens an element
    RawText = 2,        // its contents are text up to its end tag
    Special = 4,        // stops the search of an end tag for an ordinary element
    Boundary = 8,       // ends the "in scope" search
    TableBoundary = 16, // ends the "in table scope" search
    ClosesP = 32,       // its start tag closes an open <p>
    Formatting = 64,    // <b>, <font> and the like, which the parser opens again after a block
    Marker = 128,       // a cell and the like, which the formatting elements do not outlive
    QuickRead = 256,    // the quick reading of chart rows follows its parse and rendering exactly
};

struct TagTraits
{
    std::uint16_t traits = 0;
    renderedtext::Display display = renderedtext::Display::Inline;
};

// Tags not listed are inline and have no trait. A row: the tag, its display, then 1 for each
// trait it has, in the order of Trait. <image> is read as <img>; <isindex> becomes a form that
// closes itself. <noscript> is no raw text: gumbo parses its contents as markup. Not <nobr>
// among the tags read quickly: a second one inside the first runs the adoption agency.
constexpr std::array<TagTraits, GUMBO_TAG_LAST + 1> makeTagTraits()
{
    using enum renderedtext::Display;
    std::array<TagTraits, GUMBO_TAG_LAST + 1> t{};
    const auto tag = [&t](GumboTag tag, renderedtext::Display display, auto... traits) {
        int bit = 0;
        std::uint16_t set = 0;
        ((set = std::uint16_t(set | (traits ? 1 << bit : 0)), ++bit), ...);
        t[tag] = {set, display};
    };
    // clang-format off
    //  tag                        display       void raw  spcl bnd  tbnd clsP fmt  mark quick
    tag(GUMBO_TAG_HTML,            Block,        0,    0,    1,    1,    1,    0,    0,    0,    1);
    tag(GUMBO_TAG_HEAD,            None,         0,    0,    1,    0,    0,    0,    0,    0,    1);
    tag(GUMBO_TAG_TITLE,           None,         0,    1,    0,    0,    0,    0,    0,    0,    1);
    tag(GUMBO_TAG_BASE,            None,         1,    0,    0,    0,    0,    0,    0,    0,    1);
    tag(GUMBO_TAG_LINK,            None,         1,    0,    0,    0,    0,    0,    0,    0,    1);
    tag(GUMBO_TAG_META,            None,         1,    0,    0,    0,    0,    0,    0,    0,    1);
    tag(GUMBO_TAG_STYLE,           None,         0,    1,    0,    0,    0,    0,    0,    0,    1);
    tag(GUMBO_TAG_SCRIPT,          None,         0,    1,    0,    0,    0,    0,    0,    0,    1);
    tag(GUMBO_TAG_NOSCRIPT,        None,         0,    0,    1,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_TEMPLATE,        None,         0,    0,    1,    1,    1,    0,    0,    1,    0);
    tag(GUMBO_TAG_BODY,            Block,        0,    0,    1,    0,    0,    0,    0,    0,    1);
    tag(GUMBO_TAG_ARTICLE,         Block,        0,    0,    1,    0,    0,    1,    0,    0,    0);
    tag(GUMBO_TAG_SECTION,         Block,        0,    0,    1,    0,    0,    1,    0,    0,    0);
    tag(GUMBO_TAG_NAV,             Block,        0,    0,    1,    0,    0,    1,    0,    0,    1);
    tag(GUMBO_TAG_ASIDE,           Block,        0,    0,    1,    0,    0,    1,    0,    0,    0);
    tag(GUMBO_TAG_H1,              Block,        0,    0,    1,    0,    0,    1,    0,    0,    1);
    tag(GUMBO_TAG_H2,              Block,        0,    0,    1,    0,    0,    1,    0,    0,    1);
    tag(GUMBO_TAG_H3,              Block,        0,    0,    1,    0,    0,    1,    0,    0,    1);
    tag(GUMBO_TAG_H4,              Block,        0,    0,    1,    0,    0,    1,    0,    0,    1);
    tag(GUMBO_TAG_H5,              Block,        0,    0,    1,    0,    0,    1,    0,    0,    1);
    tag(GUMBO_TAG_H6,              Block,        0,    0,    1,    0,    0,    1,    0,    0,    1);
    tag(GUMBO_TAG_HGROUP,          Block,        0,    0,    1,    0,    0,    1,    0,    0,    0);
    tag(GUMBO_TAG_HEADER,          Block,        0,    0,    1,    0,    0,    1,    0,    0,    0);
    tag(GUMBO_TAG_FOOTER,          Block,        0,    0,    1,    0,    0,    1,    0,    0,    0);
    tag(GUMBO_TAG_ADDRESS,         Block,        0,    0,    1,    0,    0,    1,    0,    0,    0);
    tag(GUMBO_TAG_P,               Paragraph,    0,    0,    1,    0,    0,    1,    0,    0,    1);
    tag(GUMBO_TAG_HR,              Block,        1,    0,    0,    0,    0,    0,    0,    0,    1);
    tag(GUMBO_TAG_PRE,             Preformatted, 0,    0,    1,    0,    0,    1,    0,    0,    0);
    tag(GUMBO_TAG_BLOCKQUOTE,      Block,        0,    0,    1,    0,    0,    1,    0,    0,    0);
    tag(GUMBO_TAG_OL,              Block,        0,    0,    1,    0,    0,    1,    0,    0,    1);
    tag(GUMBO_TAG_UL,              Block,        0,    0,    1,    0,    0,    1,    0,    0,    1);
    tag(GUMBO_TAG_LI,              Block,        0,    0,    1,    0,    0,    1,    0,    0,    1);
    tag(GUMBO_TAG_DL,              Block,        0,    0,    1,    0,    0,    1,    0,    0,    0);
    tag(GUMBO_TAG_DT,              Block,        0,    0,    1,    0,    0,    1,    0,    0,    0);
    tag(GUMBO_TAG_DD,              Block,        0,    0,    1,    0,    0,    1,    0,    0,    0);
    tag(GUMBO_TAG_FIGURE,          Block,        0,    0,    1,    0,    0,    1,    0,    0,    0);
    tag(GUMBO_TAG_FIGCAPTION,      Block,        0,    0,    1,    0,    0,    1,    0,    0,    0);
    tag(GUMBO_TAG_MAIN,            Block,        0,    0,    1,    0,    0,    1,    0,    0,    0);
    tag(GUMBO_TAG_DIV,             Block,        0,    0,    1,    0,    0,    1,    0,    0,    1);
    tag(GUMBO_TAG_A,               Inline,       0,    0,    0,    0,    0,    0,    1,    0,    1);
    tag(GUMBO_TAG_EM,              Inline,       0,    0,    0,    0,    0,    0,    1,    0,    1);
    tag(GUMBO_TAG_STRONG,          Inline,       0,    0,    0,    0,    0,    0,    1,    0,    1);
    tag(GUMBO_TAG_SMALL,           Inline,       0,    0,    0,    0,    0,    0,    1,    0,    1);
    tag(GUMBO_TAG_S,               Inline,       0,    0,    0,    0,    0,    0,    1,    0,    1);
    tag(GUMBO_TAG_ABBR,            Inline,       0,    0,    0,    0,    0,    0,    0,    0,    1);
    tag(GUMBO_TAG_CODE,            Inline,       0,    0,    0,    0,    0,    0,    1,    0,    1);
    tag(GUMBO_TAG_SUB,             Inline,       0,    0,    0,    0,    0,    0,    0,    0,    1);
    tag(GUMBO_TAG_SUP,             Inline,       0,    0,    0,    0,    0,    0,    0,    0,    1);
    tag(GUMBO_TAG_I,               Inline,       0,    0,    0,    0,    0,    0,    1,    0,    1);
    tag(GUMBO_TAG_B,               Inline,       0,    0,    0,    0,    0,    0,    1,    0,    1);
    tag(GUMBO_TAG_U,               Inline,       0,    0,    0,    0,    0,    0,    1,    0,    1);
    tag(GUMBO_TAG_INS,             Inline,       0,    0,    0,    0,    0,    0,    0,    0,    1);
    tag(GUMBO_TAG_MAP,             Inline,       0,    0,    0,    0,    0,    0,    0,    0,    1);
    tag(GUMBO_TAG_RP,              None,         0,    0,    0,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_SPAN,            Inline,       0,    0,    0,    0,    0,    0,    0,    0,    1);
    tag(GUMBO_TAG_BR,              LineBreak,    1,    0,    0,    0,    0,    0,    0,    0,    1);
    tag(GUMBO_TAG_WBR,             Inline,       1,    0,    0,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_IMAGE,           Atomic,       1,    0,    0,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_IMG,             Atomic,       1,    0,    0,    0,    0,    0,    0,    0,    1);
    tag(GUMBO_TAG_IFRAME,          Atomic,       0,    1,    0,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_EMBED,           None,         1,    0,    0,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_OBJECT,          Inline,       0,    0,    1,    1,    0,    0,    0,    1,    0);
    tag(GUMBO_TAG_PARAM,           None,         1,    0,    0,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_VIDEO,           Atomic,       0,    0,    0,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_AUDIO,           Atomic,       0,    0,    0,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_SOURCE,          None,         1,    0,    0,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_TRACK,           None,         1,    0,    0,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_CANVAS,          Atomic,       0,    0,    0,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_AREA,            None,         1,    0,    0,    0,    0,    0,    0,    0,    1);
    tag(GUMBO_TAG_MATH,            Inline,       0,    0,    1,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_SVG,             Inline,       0,    0,    1,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_FOREIGNOBJECT,   Inline,       0,    0,    1,    1,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_TABLE,           Table,        0,    0,    1,    1,    1,    0,    0,    0,    1);
    tag(GUMBO_TAG_CAPTION,         Block,        0,    0,    1,    1,    0,    0,    0,    1,    0);
    tag(GUMBO_TAG_COLGROUP,        None,         0,    0,    1,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_COL,             None,         1,    0,    0,    0,    0,    0,    0,    0,    1);
    tag(GUMBO_TAG_TBODY,           TableSection, 0,    0,    1,    0,    0,    0,    0,    0,    1);
    tag(GUMBO_TAG_THEAD,           TableSection, 0,    0,    1,    0,    0,    0,    0,    0,    1);
    tag(GUMBO_TAG_TFOOT,           TableSection, 0,    0,    1,    0,    0,    0,    0,    0,    1);
    tag(GUMBO_TAG_TR,              Row,          0,    0,    1,    0,    0,    0,    0,    0,    1);
    tag(GUMBO_TAG_TD,              Cell,         0,    0,    1,    1,    0,    0,    0,    1,    1);
    tag(GUMBO_TAG_TH,              Cell,         0,    0,    1,    1,    0,    0,    0,    1,    1);
    tag(GUMBO_TAG_FORM,            Block,        0,    0,    1,    0,    0,    1,    0,    0,    1);
    tag(GUMBO_TAG_FIELDSET,        Block,        0,    0,    1,    0,    0,    1,    0,    0,    0);
    tag(GUMBO_TAG_LEGEND,          Block,        0,    0,    0,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_INPUT,           Atomic,       1,    0,    0,    0,    0,    0,    0,    0,    1);
    tag(GUMBO_TAG_BUTTON,          InlineBlock,  0,    0,    1,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_SELECT,          Select,       0,    0,    1,    0,    0,    0,    0,    0,    1);
    tag(GUMBO_TAG_DATALIST,        None,         0,    0,    0,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_OPTGROUP,        Block,        0,    0,    0,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_OPTION,          Block,        0,    0,    0,    0,    0,    0,    0,    0,    1);
    tag(GUMBO_TAG_TEXTAREA,        Atomic,       0,    1,    0,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_KEYGEN,          Inline,       1,    0,    0,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_PROGRESS,        Atomic,       0,    0,    0,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_METER,           Atomic,       0,    0,    0,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_DETAILS,         Details,      0,    0,    1,    0,    0,    1,    0,    0,    0);
    tag(GUMBO_TAG_SUMMARY,         Block,        0,    0,    1,    0,    0,    1,    0,    0,    0);
    tag(GUMBO_TAG_MENU,            Block,        0,    0,    1,    0,    0,    1,    0,    0,    0);
    tag(GUMBO_TAG_APPLET,          Inline,       0,    0,    1,    1,    0,    0,    0,    1,    0);
    tag(GUMBO_TAG_BGSOUND,         Inline,       1,    0,    0,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_DIR,             Block,        0,    0,    1,    0,    0,    1,    0,    0,    0);
    tag(GUMBO_TAG_FRAME,           None,         1,    0,    0,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_FRAMESET,        None,         0,    0,    1,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_NOFRAMES,        None,         0,    1,    0,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_ISINDEX,         Inline,       1,    0,    0,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_LISTING,         Preformatted, 0,    0,    1,    0,    0,    1,    0,    0,    0);
    tag(GUMBO_TAG_XMP,             Preformatted, 0,    1,    0,    0,    0,    1,    0,    0,    0);
    tag(GUMBO_TAG_NOEMBED,         None,         0,    1,    0,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_PLAINTEXT,       Preformatted, 0,    0,    1,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_STRIKE,          Inline,       0,    0,    0,    0,    0,    0,    1,    0,    1);
    tag(GUMBO_TAG_BASEFONT,        None,         1,    0,    0,    0,    0,    0,    0,    0,    0);
    tag(GUMBO_TAG_BIG,             Inline,       0,    0,    0,    0,    0,    0,    1,    0,    1);
    tag(GUMBO_TAG_CENTER,          Block,        0,    0,    1,    0,    0,    1,    0,    0,    1);
    tag(GUMBO_TAG_FONT,            Inline,       0,    0,    0,    0,    0,    0,    1,    0,    1);
    tag(GUMBO_TAG_MARQUEE,         InlineBlock,  0,    0,    1,    1,    0,    0,    0,    1,    0);
    tag(GUMBO_TAG_NOBR,            Inline,       0,    0,    0,    0,    0,    0,    1,    0,    0);
    tag(GUMBO_TAG_TT,              Inline,       0,    0,    0,    0,    0,    0,    1,    0,    1);
    // clang-format on
    return t;
}

inline constexpr std::array<TagTraits, GUMBO_TAG_LAST + 1> kTagTraits = makeTagTraits();

inline std::uint16_t traitsOf(Key key)
{
    return key < GUMBO_TAG_LAST ? kTagTraits[key].traits : 0;
}

} // namespace veltro::markup

namespace veltro::renderedtext {

// The display of an HTML element of this tag as the default style sheet gives it, before its
// attributes count; unknown tags are inline.
inline constexpr Display htmlDisplayOf(markup::Key key)
{
    return key <= GUMBO_TAG_LAST ? markup::kTagTraits[key].display : Display::Inline;
}

} // namespace veltro::renderedtext
