#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace veltro::shapes {

// Chart pages of hostile shapes: each is a small chart whose channel "Before" comes before the
// hostile part and whose channel "After" comes after it, padded to a chosen size by repeating
// that part. Made for the benchmarks and the tests.
enum class PageShape {
    DeepNesting,    // one cell holding <div> nested to the full size, then closed
    DeepUnclosed,   // one cell holding <div> opened to the full size, never closed
    UnclosedMix,    // a cell of unclosed inline, list and paragraph tags
    EmptyRows,      // <tr></tr> rows by the hundred thousand
    WideRow,        // one row with a cell for every few bytes
    HugeText,       // one text node as large as the page
    ManyAttributes, // one cell with an attribute for every few bytes
    NulBytes,       // NULs in text, tag names and attribute values
    InvalidUtf8,    // a UTF-8 mark, then broken sequences
    InvalidUtf16,   // a UTF-16 LE mark, unpaired surrogates and an odd last byte
};

QList<PageShape> allShapes();
QString shapeName(PageShape shape);
// A page of about pageBytes bytes (never less than the small chart around the hostile part).
QByteArray pageOfShape(PageShape shape, qsizetype pageBytes);

} // namespace veltro::shapes
