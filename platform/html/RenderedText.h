#pragma once

#include <QString>

struct GumboInternalNode;

namespace veltro {

// The rendered text of an element's content, as a browser's innerText gives it without any
// author style sheet: <br> and block boundaries break lines, <p> and headings add the blank
// lines innerText adds, white space collapses and is trimmed at line ends, unrendered
// elements (script, style, head, template, [hidden] ...) give nothing, entities are decoded
// (&nbsp; stays U+00A0). Line breaks come out as CR LF.
QString renderedText(const GumboInternalNode* element);

} // namespace veltro
