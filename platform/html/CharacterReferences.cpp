/*
 * Answers two questions about HTML character references: which text a name stands for, and whether
 * a text begins with a name that counts even without its ';'. The first is a binary search over a
 * constant table whose order is checked while compiling, the second a plain scan over a separate
 * list of names. Both compare bytes exactly, so case matters, and neither keeps any state. Nothing
 * ties the two tables together: a new name that is also valid without ';' has to be entered in
 * both.
 */
#include "platform/html/CharacterReferences.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

namespace veltro::markup {

namespace {

// The name carries neither '&' nor ';', so callers look up the bare word.
struct NamedCharacter
{
    std::string_view name;
    // One to three bytes of UTF-8 and a closing NUL, such as C2 A0 for nbsp or E2 82 AC for euro.
    // It points to a literal, so it stays valid for the whole run and is not to be freed.
    const char* utf8;
};

// In the order of their names, for a binary search.
constexpr NamedCharacter Named[] = {
    {"AElig", "\xC3\x86"},
    {"AMP", "&"},
    {"Aacute", "\xC3\x81"},
    {"Acirc", "\xC3\x82"},
    {"Agrave", "\xC3\x80"},
    {"Aring", "\xC3\x85"},
    {"Atilde", "\xC3\x83"},
    {"Auml", "\xC3\x84"},
    {"COPY", "\xC2\xA9"},
    {"Ccedil", "\xC3\x87"},
    {"Dagger", "\xE2\x80\xA1"},
    {"ETH", "\xC3\x90"},
    {"Eacute", "\xC3\x89"},
    {"Ecirc", "\xC3\x8A"},
    {"Egrave", "\xC3\x88"},
    {"Euml", "\xC3\x8B"},
    {"GT", ">"},
    {"Iacute", "\xC3\x8D"},
    {"Icirc", "\xC3\x8E"},
    {"Igrave", "\xC3\x8C"},
    {"Iuml", "\xC3\x8F"},
    {"LT", "<"},
    {"Ntilde", "\xC3\x91"},
    {"Oacute", "\xC3\x93"},
    {"Ocirc", "\xC3\x94"},
    {"Ograve", "\xC3\x92"},
    {"Oslash", "\xC3\x98"},
    {"Otilde", "\xC3\x95"},
    {"Ouml", "\xC3\x96"},
    {"Prime", "\xE2\x80\xB3"},
    {"QUOT", "\""},
    {"REG", "\xC2\xAE"},
    {"THORN", "\xC3\x9E"},
    {"Uacute", "\xC3\x9A"},
    {"Ucirc", "\xC3\x9B"},
    {"Ugrave", "\xC3\x99"},
    {"Uuml", "\xC3\x9C"},
    {"Yacute", "\xC3\x9D"},
    {"aacute", "\xC3\xA1"},
    {"acirc", "\xC3\xA2"},
    {"acute", "\xC2\xB4"},
    {"aelig", "\xC3\xA6"},
    {"agrave", "\xC3\xA0"},
    {"amp", "&"},
    {"apos", "'"},
    {"aring", "\xC3\xA5"},
    {"atilde", "\xC3\xA3"},
    {"auml", "\xC3\xA4"},
    {"bdquo", "\xE2\x80\x9E"},
    {"brvbar", "\xC2\xA6"},
    {"bull", "\xE2\x80\xA2"},
    {"ccedil", "\xC3\xA7"},
    {"cedil", "\xC2\xB8"},
    {"cent", "\xC2\xA2"},
    {"copy", "\xC2\xA9"},
    {"curren", "\xC2\xA4"},
    {"dagger", "\xE2\x80\xA0"},
    {"darr", "\xE2\x86\x93"},
    {"deg", "\xC2\xB0"},
    {"divide", "\xC3\xB7"},
    {"eacute", "\xC3\xA9"},
    {"ecirc", "\xC3\xAA"},
    {"egrave", "\xC3\xA8"},
    {"emsp", "\xE2\x80\x83"},
    {"ensp", "\xE2\x80\x82"},
    {"eth", "\xC3\xB0"},
    {"euml", "\xC3\xAB"},
    {"euro", "\xE2\x82\xAC"},
    {"frac12", "\xC2\xBD"},
    {"frac14", "\xC2\xBC"},
    {"frac34", "\xC2\xBE"},
    {"frasl", "\xE2\x81\x84"},
    {"gt", ">"},
    {"harr", "\xE2\x86\x94"},
    {"hellip", "\xE2\x80\xA6"},
    {"iacute", "\xC3\xAD"},
    {"icirc", "\xC3\xAE"},
    {"iexcl", "\xC2\xA1"},
    {"igrave", "\xC3\xAC"},
    {"iquest", "\xC2\xBF"},
    {"iuml", "\xC3\xAF"},
    {"laquo", "\xC2\xAB"},
    {"larr", "\xE2\x86\x90"},
    {"ldquo", "\xE2\x80\x9C"},
    {"lsaquo", "\xE2\x80\xB9"},
    {"lsquo", "\xE2\x80\x98"},
    {"lt", "<"},
    {"macr", "\xC2\xAF"},
    {"mdash", "\xE2\x80\x94"},
    {"micro", "\xC2\xB5"},
    {"middot", "\xC2\xB7"},
    {"nbsp", "\xC2\xA0"},
    {"ndash", "\xE2\x80\x93"},
    {"not", "\xC2\xAC"},
    {"ntilde", "\xC3\xB1"},
    {"oacute", "\xC3\xB3"},
    {"ocirc", "\xC3\xB4"},
    {"ograve", "\xC3\xB2"},
    {"oline", "\xE2\x80\xBE"},
    {"ordf", "\xC2\xAA"},
    {"ordm", "\xC2\xBA"},
    {"oslash", "\xC3\xB8"},
    {"otilde", "\xC3\xB5"},
    {"ouml", "\xC3\xB6"},
    {"para", "\xC2\xB6"},
    {"permil", "\xE2\x80\xB0"},
    {"plusmn", "\xC2\xB1"},
    {"pound", "\xC2\xA3"},
    {"prime", "\xE2\x80\xB2"},
    {"quot", "\""},
    {"raquo", "\xC2\xBB"},
    {"rarr", "\xE2\x86\x92"},
    {"rdquo", "\xE2\x80\x9D"},
    {"reg", "\xC2\xAE"},
    {"rsaquo", "\xE2\x80\xBA"},
    {"rsquo", "\xE2\x80\x99"},
    {"sbquo", "\xE2\x80\x9A"},
    {"sect", "\xC2\xA7"},
    {"shy", "\xC2\xAD"},
    {"sup1", "\xC2\xB9"},
    {"sup2", "\xC2\xB2"},
    {"sup3", "\xC2\xB3"},
    {"szlig", "\xC3\x9F"},
    {"thinsp", "\xE2\x80\x89"},
    {"thorn", "\xC3\xBE"},
    {"times", "\xC3\x97"},
    {"trade", "\xE2\x84\xA2"},
    {"uacute", "\xC3\xBA"},
    {"uarr", "\xE2\x86\x91"},
    {"ucirc", "\xC3\xBB"},
    {"ugrave", "\xC3\xB9"},
    {"uml", "\xC2\xA8"},
    {"uuml", "\xC3\xBC"},
    {"yacute", "\xC3\xBD"},
    {"yen", "\xC2\xA5"},
    {"yuml", "\xC3\xBF"},
};

// Each entry is also in Named, while names such as euro, hellip and apos are absent here because
// they count only with their ';'. The order plays no part in the lookup.
constexpr std::string_view WithoutSemicolon[] = {
    "AElig",  "AMP",    "Aacute", "Acirc",  "Agrave", "Aring",  "Atilde", "Auml",   "COPY",   "Ccedil", "ETH",
    "Eacute", "Ecirc",  "Egrave", "Euml",   "GT",     "Iacute", "Icirc",  "Igrave", "Iuml",   "LT",     "Ntilde",
    "Oacute", "Ocirc",  "Ograve", "Oslash", "Otilde", "Ouml",   "QUOT",   "REG",    "THORN",  "Uacute", "Ucirc",
    "Ugrave", "Uuml",   "Yacute", "aacute", "acirc",  "acute",  "aelig",  "agrave", "amp",    "aring",  "atilde",
    "auml",   "brvbar", "ccedil", "cedil",  "cent",   "copy",   "curren", "deg",    "divide", "eacute", "ecirc",
    "egrave", "eth",    "euml",   "frac12", "frac14", "frac34", "gt",     "iacute", "icirc",  "iexcl",  "igrave",
    "iquest", "iuml",   "laquo",  "lt",     "macr",   "micro",  "middot", "nbsp",   "not",    "ntilde", "oacute",
    "ocirc",  "ograve", "ordf",   "ordm",   "oslash", "otilde", "ouml",   "para",   "plusmn", "pound",  "quot",
    "raquo",  "reg",    "sect",   "shy",    "sup1",   "sup2",   "sup3",   "szlig",  "thorn",  "times",  "uacute",
    "ucirc",  "ugrave", "uml",    "uuml",   "yacute", "yen",    "yuml",
};

constexpr bool isSorted()
{
    for (std::size_t i = 1; i < std::size(Named); ++i) {
        // Strictly less, so a duplicate name is refused as well. Bytes are compared, which puts
        // capitals before small letters: "Yacute" comes before "aacute" (0x59 < 0x61).
        if (!(Named[i - 1].name < Named[i].name))
            return false;
    }
    return true;
}

// An entry in the wrong place stops the build; otherwise the binary search would silently miss
// names at run time.
static_assert(isSorted());

} // namespace

// The name need not end in NUL, as only length bytes are read. Case decides: "Prime" gives U+2033,
// "prime" U+2032.
const char* namedCharacter(const char* name, std::size_t length)
{
    const std::string_view wanted(name, length);
    const auto* it =
        std::lower_bound(std::begin(Named), std::end(Named), wanted,
                         [](const NamedCharacter& entry, std::string_view key) { return entry.name < key; });
    // The search yields the first entry not less than the key, which need not be a match: "foo"
    // lands on "frac12" and gives null. A key beyond "yuml" lands on the end, which must be ruled
    // out before the entry is read.
    return it != std::end(Named) && it->name == wanted ? it->utf8 : nullptr;
}

// The text has to begin just after the '&'. Only the fact of a match is returned, not which name
// it was or how long.
bool startsWithNameWithoutSemicolon(const char* text, std::size_t length)
{
    const std::string_view start(text, length);
    return std::any_of(std::begin(WithoutSemicolon), std::end(WithoutSemicolon),
                       [&start](std::string_view name) { return start.substr(0, name.size()) == name; });
}

} // namespace veltro::markup
