#pragma once

#include <QByteArray>

namespace veltro {

// gumbo's tree builder walks the stack of open elements for most tags, and compares each new
// attribute of a tag with all the earlier ones: a page of 200,000 nested <div>s, or one tag
// with 300,000 attributes, keeps it busy for minutes. A browser caps the depth of its tree
// for the same reason (Chromium at 512 levels): tags that would open an element deeper than
// that are left out, so that their contents join the element at the limit, and so are their
// end tags. The same is done here to the page's text before gumbo sees it, and attributes
// past the 64th of a tag are left out too.
//
// <b>, <font> and the other formatting elements left open are limited too (see below):
// whether they are open never changes a page's rendered text.
//
// The depth is followed by a light reading of the tags (comments, raw text, end tags closing
// the elements they match, the end tags and start tags HTML lets a page leave out) that errs
// towards deeper, never shallower, so that no page gets past it. A page within the limits
// (every chart page) is not changed by a single byte.
struct MarkupLimits
{
    int maxDepth = 512;
    int maxAttributes = 64;
    // Formatting elements (<b>, <font>...) left open in one cell: after each paragraph the
    // parser opens copies of all of them again, one inside the other.
    int maxActiveFormatting = 16;
    // The copies the parser may make of them in a page: a copy for every 16 bytes of the page
    // adds less to the parser's work than the page's own elements do, and 10,000 are more
    // than any page people write needs. Past that, end tags put in before the text that would
    // copy them again take them off the parser's list instead, and the formatting elements
    // further on are left out.
    qint64 minReopened = 10000;
    qint64 bytesPerReopened = 16;
};

// Leaves out of utf8 the tags and attributes beyond the limits; false when nothing was.
bool limitMarkup(QByteArray& utf8, MarkupLimits limits = {});

} // namespace veltro
