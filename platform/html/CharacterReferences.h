#pragma once

#include <cstddef>

namespace veltro::markup {

// The named character references the quick reading of chart tables resolves: the Latin-1 ones
// of HTML 4 and the few others chart pages use. The UTF-8 of `&name;` (length bytes of name,
// without the ';'), or null for a name not among them.
const char* namedCharacter(const char* name, std::size_t length);

// HTML reads the Latin-1 names, "amp", "lt", "gt" and "quot" (and a few in capitals) as references even
// without their ';', taking the longest that starts the text: true when one starts it.
bool startsWithNameWithoutSemicolon(const char* text, std::size_t length);

} // namespace veltro::markup
