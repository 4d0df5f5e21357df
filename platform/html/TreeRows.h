#pragma once

#include "platform/html/HtmlDocument.h"
#include "platform/html/QuickRows.h"

namespace veltro {

// The rows of a parsed page in the form the quick reading gives them: every "tr" element in
// document order, nested tables included, with its cells' texts, classes, spans, links, images
// and type for cells 0 to 31. A page the quick reading gives up on is read through its element
// tree into the same rows, so that the chart reader has one kind of row to read.
QuickRows rowsOfDocument(const HtmlDocument& document);

} // namespace veltro
