#include "platform/html/QuickRows.h"

#include "platform/html/CharacterReferences.h"
#include "platform/html/ControlCharacters.h"
#include "platform/html/MarkupLimits.h"
#include "platform/html/TagReader.h"
#include "platform/html/TagTraits.h"
#include "platform/html/TextRules.h"

#include <gumbo.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

// The tree builder of HTML is followed here only where its result is the plain nesting of the
// tags as written: every element is closed by its own end tag, or by one of the few omissions
// that close nothing but a cell, a row or a table section. Wherever the tree builder would do
// more (close other elements, reopen formatting elements, move content out of a table, merge
// anything), reading stops and the whole page goes to the full parse, which stays the reference.

namespace veltro {

namespace {

using markup::Key;
using markup::TagReader;
using namespace renderedtext;

// What a known tag does in the markup read here; Unknown gives up.
enum class Role : std::uint8_t {
    Unknown,
    Document, // html, head, body
    HeadVoid, // meta, link: no content, not rendered
    RawText,  // script, style, title: text up to their end tag, not rendered
    Table,
    Section, // tbody, thead, tfoot
    Row,
    Cell,       // td, th
    Block,      // div, p
    Formatting, // b, a, font...: closed in the order opened, or the parser reopens them
    Inline,     // span and the like
    Void,       // br, img
    // Followed only outside the cells read, where their rendering does not count:
    Form,   // one at a time: a second start tag is dropped while the first is open
    Select, // holds options only
    Option,
    Column, // <col>, in the column group a table start implies
    Other,  // an element of no name HTML knows: ordinary, closed by its own end tag
};

// The role follows from the tag table, for the tags the quick reading follows.
constexpr Role roleFromTraits(GumboTag tag, markup::TagTraits tagTraits)
{
    if (!(tagTraits.traits & markup::QuickRead))
        return Role::Unknown;
    if (tag == GUMBO_TAG_HTML || tag == GUMBO_TAG_HEAD || tag == GUMBO_TAG_BODY)
        return Role::Document;
    switch (tagTraits.display) {
    case Display::Table:
        return Role::Table;
    case Display::TableSection:
        return Role::Section;
    case Display::Row:
        return Role::Row;
    case Display::Cell:
        return Role::Cell;
    default:
        break;
    }
    if (tagTraits.traits & markup::RawText)
        return Role::RawText;
    if (tagTraits.traits & markup::Void)
        return tagTraits.display == Display::None ? Role::HeadVoid : Role::Void;
    if (tagTraits.traits & markup::Formatting)
        return Role::Formatting;
    return isBlockLevel(tagTraits.display) ? Role::Block : Role::Inline;
}

constexpr std::array<Role, GUMBO_TAG_LAST + 1> makeRoles()
{
    std::array<Role, GUMBO_TAG_LAST + 1> roles{};
    for (int tag = 0; tag <= GUMBO_TAG_LAST; ++tag)
        roles[std::size_t(tag)] = roleFromTraits(GumboTag(tag), markup::kTagTraits[std::size_t(tag)]);
    if (roles[GUMBO_TAG_FORM] != Role::Unknown)
        roles[GUMBO_TAG_FORM] = Role::Form;
    if (roles[GUMBO_TAG_SELECT] != Role::Unknown)
        roles[GUMBO_TAG_SELECT] = Role::Select;
    if (roles[GUMBO_TAG_OPTION] != Role::Unknown)
        roles[GUMBO_TAG_OPTION] = Role::Option;
    if (roles[GUMBO_TAG_COL] != Role::Unknown)
        roles[GUMBO_TAG_COL] = Role::Column;
    // Not rendered, but in the body, where it opens the body as any element does.
    if (roles[GUMBO_TAG_AREA] != Role::Unknown)
        roles[GUMBO_TAG_AREA] = Role::Void;
    return roles;
}

constexpr std::array<Role, GUMBO_TAG_LAST + 1> kRoles = makeRoles();

Role roleOf(Key key)
{
    if (key == GUMBO_TAG_UNKNOWN)
        return Role::Unknown;
    return key <= GUMBO_TAG_LAST ? kRoles[key] : Role::Other;
}

// Elements whose tree building is followed here, but not their rendering: a cell read may not hold them.
bool followedOutsideCellsOnly(Role role)
{
    return role == Role::Form || role == Role::Select || role == Role::Option || role == Role::Column ||
           role == Role::Other;
}

// Well within the markup limits, so that the full parse would not see a page changed by them.
constexpr MarkupLimits Limits;
constexpr std::size_t MaxDepth = std::size_t(Limits.maxDepth / 4);
constexpr int MaxFormatting = Limits.maxActiveFormatting / 2;

// Characters that a cell's text cannot take as they come: a reference, a NUL that the parser
// drops, a form feed that is white space only in places, and the lead bytes of the ranges that
// hold non-characters, which the parser replaces (U+FDD0-U+FDEF, U+xFFFE and U+xFFFF).
constexpr std::array<bool, 256> makeSpecial()
{
    std::array<bool, 256> s{};
    for (unsigned char c : {'&', '\0', '\f'})
        s[c] = true;
    for (unsigned c = 0xEF; c <= 0xFF; ++c)
        s[c] = true;
    return s;
}

constexpr std::array<bool, 256> kSpecial = makeSpecial();

// In a single-byte code page every byte is a character of its own: only the ASCII ones are special.
constexpr std::array<bool, 256> makeSingleByteSpecial()
{
    std::array<bool, 256> s{};
    for (unsigned char c : {'&', '\0', '\f'})
        s[c] = true;
    return s;
}

constexpr std::array<bool, 256> kSingleByteSpecial = makeSingleByteSpecial();

bool isAsciiAlphanumeric(char c)
{
    return TagReader::isAsciiLetter(c) || (c >= '0' && c <= '9');
}

} // namespace

class QuickRowReader
{
public:
    QuickRowReader(QByteArrayView page, const CellsToRead& cellsToRead, const char16_t* singleByteCode)
        : m_end(page.data() + page.size()), m_begin(page.data()), m_reader(m_end), m_cellsToRead(cellsToRead),
          m_singleByteCode(singleByteCode), m_special(singleByteCode ? kSingleByteSpecial : kSpecial)
    {
        m_rows.setCellsRead(cellsToRead.any);
    }

    std::optional<QuickRows> run()
    {
        // Room for a chart's rows and texts at once, for a table row of a few hundred bytes and
        // less text: growing by copies costs a large page more than reading it. Room that a page
        // does not fill is never touched.
        const auto size = std::size_t(m_end - m_begin);
        m_rows.m_rows.reserve(size / 128);
        m_rows.m_texts.reserve(size / 16);
        m_rows.m_characters.reserve(qsizetype(size / 4));
        m_unreadable.reserve(size / 128);
        if (m_cellsToRead.markup)
            m_rows.m_marks.reserve(qsizetype(size / 512));
        const char* p = m_begin;
        while (p < m_end && !m_declined) {
            const char* lt = static_cast<const char*>(std::memchr(p, '<', std::size_t(m_end - p)));
            const char* textEnd = lt ? lt : m_end;
            if (textEnd != p)
                text(p, textEnd);
            if (!lt || m_declined)
                break;
            p = markup(lt);
        }
        if (m_declined)
            return std::nullopt;
        // The end of the page closes whatever is open.
        while (!m_open.empty() && !m_declined)
            pop();
        if (m_declined)
            return std::nullopt;
        return std::move(m_rows);
    }

private:
    enum class Phase : std::uint8_t { BeforeBody, Body, AfterBody };

    struct Open
    {
        Key key;
        Role role;
        Display display;
        bool collected; // its content is part of the cell text being made
        // Of an element of no name HTML knows: its name as written, which its end tag must
        // match, whatever the keys of two names say.
        const char* name = nullptr;
        std::uint32_t nameLength = 0;
        bool fostered = false; // opened where a table's rows stand: the parser puts it before the table
    };

    struct Cell
    {
        qsizetype row;
        int index;
        int formattingOutside; // m_formatting outside the cell, given back when it closes
    };

    // An open row, with the texts and classes of its cells read so far, by slot.
    struct OpenRow
    {
        qsizetype index = 0;
        std::uint32_t textCells = 0; // the cells whose text was made
        std::uint32_t classCells = 0;
        std::array<QuickRows::Span, 32> texts;
        std::array<QuickRows::Span, 32> classes;
    };

    void decline() { m_declined = true; }

    bool inTableContext() const
    {
        if (m_open.empty())
            return false;
        const Role role = m_open.back().role;
        return role == Role::Table || role == Role::Section || role == Role::Row;
    }

    bool topIs(Role role) const { return !m_open.empty() && m_open.back().role == role; }

    // ---- text

    void text(const char* from, const char* to)
    {
        switch (m_phase) {
        case Phase::BeforeBody:
            if (TagReader::isSpaceOnly(from, to))
                return;
            if (m_mode == Mode::Initial)
                m_mode = Mode::Quirks;
            m_phase = Phase::Body;
            break;
        case Phase::AfterBody:
            if (!TagReader::isSpaceOnly(from, to))
                decline();
            return;
        case Phase::Body:
            break;
        }
        if (inTableContext()) {
            // Anything but white space here is moved out of the table.
            if (!TagReader::isSpaceOnly(from, to))
                decline();
            return;
        }
        reopenFormatting();
        if (m_text)
            cellText(from, to);
    }

    void cellText(const char* from, const char* to)
    {
        const char* run = from;
        const char* p = from;
        while (p < to) {
            const auto c = static_cast<unsigned char>(*p);
            if (!m_special[c]) {
                ++p;
                continue;
            }
            if (c == 0xEF) {
                if (to - p >= 3 &&
                    ((std::uint8_t(p[1]) == 0xB7 && std::uint8_t(p[2]) >= 0x90 && std::uint8_t(p[2]) <= 0xAF) ||
                     (std::uint8_t(p[1]) == 0xBF && (std::uint8_t(p[2]) & 0xFE) == 0xBE)))
                    return decline();
                p += std::min<qsizetype>(3, to - p);
                continue;
            }
            if (c >= 0xF0 && c <= 0xF4) {
                // Four bytes: only the non-characters U+xFFFE and U+xFFFF are special.
                if (to - p >= 4 && std::uint8_t(p[2]) == 0xBF && (std::uint8_t(p[3]) & 0xFE) == 0xBE)
                    return decline();
                p += std::min<qsizetype>(4, to - p);
                continue;
            }
            if (c != '&')
                return decline();
            addPageText(run, p);
            p = reference(p, to);
            if (!p)
                return decline();
            run = p;
        }
        addPageText(run, to);
    }

    // A cell text with a form feed is not read here: the rule for white space alone never applies.
    void addPageText(const char* from, const char* to)
    {
        if (from == to)
            return;
        if (m_singleByteCode)
            m_text->singleByteText(from, std::size_t(to - from), m_singleByteCode);
        else
            m_text->text(from, std::size_t(to - from), false);
    }

    // What a reference stands for, in UTF-8 whatever the page's code.
    void addText(const char* from, const char* to)
    {
        if (from != to)
            m_text->text(from, std::size_t(to - from), false);
    }

    // p is at '&'. Adds the character it stands for; returns where the text goes on, or null
    // for a reference not read here.
    const char* reference(const char* p, const char* to)
    {
        const char* q = p + 1;
        if (q == to || (!isAsciiAlphanumeric(*q) && *q != '#')) {
            addText(p, p + 1); // a lone '&' is text
            return q;
        }
        if (*q == '#')
            return numericReference(q + 1, to);
        const char* const name = q;
        while (q < to && isAsciiAlphanumeric(*q))
            ++q;
        const auto length = std::size_t(q - name);
        if (q < to && *q == ';') {
            // A name not known here may still be one of HTML's.
            const char* value = markup::namedCharacter(name, length);
            if (!value)
                return nullptr;
            addText(value, value + std::strlen(value));
            return q + 1;
        }
        // Without its ';' a name is read as text, unless HTML reads a reference at its start.
        if (markup::startsWithNameWithoutSemicolon(name, length))
            return nullptr;
        addText(p, q);
        return q;
    }

    const char* numericReference(const char* q, const char* to)
    {
        const bool hex = q < to && (*q == 'x' || *q == 'X');
        if (hex)
            ++q;
        char32_t value = 0;
        const char* digits = q;
        for (; q < to && q - digits < 8; ++q) {
            const char c = *q;
            if (c >= '0' && c <= '9')
                value = value * (hex ? 16 : 10) + char32_t(c - '0');
            else if (hex && TagReader::lower(c) >= 'a' && TagReader::lower(c) <= 'f')
                value = value * 16 + char32_t(TagReader::lower(c) - 'a' + 10);
            else
                break;
        }
        if (q == digits || q == to || *q != ';')
            return nullptr;
        // Only the characters every parser gives back as they are: not the ones HTML replaces
        // (NUL, C1 controls, surrogates, out of range), not the other controls and non-characters
        // that differ between parsers, and not the private-use range of the protected controls.
        const bool plain = value == '\t' || value == '\n' || (value >= 0x20 && value < 0x7F) ||
                           (value >= 0xA0 && value < 0xD800) || (value >= 0xE000 && value < 0xF700) ||
                           (value >= 0xF800 && value < 0xFDD0) || (value >= 0xFDF0 && value < 0xFFFE) ||
                           (value >= 0x10000 && value <= 0x10FFFF && (value & 0xFFFE) != 0xFFFE);
        if (!plain)
            return nullptr;
        char utf8[4];
        std::size_t length = 0;
        if (value < 0x80) {
            utf8[length++] = char(value);
        } else if (value < 0x800) {
            utf8[length++] = char(0xC0 | (value >> 6));
            utf8[length++] = char(0x80 | (value & 0x3F));
        } else if (value < 0x10000) {
            utf8[length++] = char(0xE0 | (value >> 12));
            utf8[length++] = char(0x80 | ((value >> 6) & 0x3F));
            utf8[length++] = char(0x80 | (value & 0x3F));
        } else {
            utf8[length++] = char(0xF0 | (value >> 18));
            utf8[length++] = char(0x80 | ((value >> 12) & 0x3F));
            utf8[length++] = char(0x80 | ((value >> 6) & 0x3F));
            utf8[length++] = char(0x80 | (value & 0x3F));
        }
        addText(utf8, utf8 + length);
        return q + 1;
    }

    // ---- markup

    const char* markup(const char* lt)
    {
        bool hidden = false;
        int attributes = 0;
        m_class = nullptr;
        m_attributes = {};
        const TagReader::Markup m =
            m_reader.read(lt, [&](const char* attribute, const char* nameEnd, const char* value, const char* valueEnd) {
                ++attributes;
                const auto length = std::size_t(nameEnd - attribute);
                if (length == 6 && TagReader::equalsIgnoringCase(attribute, "hidden", 6))
                    hidden = true;
                // Of the same attribute twice, the parser keeps the first.
                if (length == 5 && !m_class && TagReader::equalsIgnoringCase(attribute, "class", 5)) {
                    m_class = value;
                    m_classEnd = valueEnd;
                }
                if (m_cellsToRead.grid || m_cellsToRead.markup)
                    keepAttribute(attribute, length, value, valueEnd);
            });
        switch (m.kind) {
        case TagReader::Kind::Text:
            text(lt, lt + 1);
            return m.end;
        case TagReader::Kind::Comment:
            // Only the plain form: parsers differ on the others.
            if (!m.plainComment)
                decline();
            return m.end;
        case TagReader::Kind::Declaration:
            if (m_mode == Mode::Initial)
                m_mode = isPlainDoctype(lt, m.end) ? Mode::NoQuirks : Mode::Unknown;
            return m.end;
        case TagReader::Kind::BogusComment:
            return m.end; // a comment changes no row
        case TagReader::Kind::CutOff:
            decline();
            return m_end;
        case TagReader::Kind::StartTag:
        case TagReader::Kind::EndTag:
            break;
        }
        // hidden hides what it is on; past the limit the full parse would drop attributes.
        if (hidden || attributes > MarkupLimits().maxAttributes) {
            decline();
            return m_end;
        }
        m_tagName = m.name;
        m_tagNameEnd = m.nameEnd;
        // A page that begins without a doctype is in quirks mode.
        if (m_mode == Mode::Initial)
            m_mode = Mode::Quirks;
        if (m.kind == TagReader::Kind::StartTag)
            startTag(m.key, m.end);
        else
            endTag(m.key);
        return m_after ? std::exchange(m_after, nullptr) : m.end;
    }

    // "<!DOCTYPE html>": the page is in no-quirks mode, where a table closes an open paragraph.
    static bool isPlainDoctype(const char* from, const char* to)
    {
        QByteArray text = QByteArrayView(from, to - from).toByteArray().toLower().simplified();
        return text == "<!doctype html>" || text == "<!doctype html >";
    }

    // The attributes that the grid and the markup of a cell need; the first of each counts.
    struct Attributes
    {
        const char* value[5] = {};
        const char* end[5] = {};
    };
    enum AttributeName { RowSpan, ColSpan, Href, Src, Alt };

    void keepAttribute(const char* attribute, std::size_t length, const char* value, const char* valueEnd)
    {
        static constexpr std::pair<const char*, std::size_t> names[] = {
            {"rowspan", 7}, {"colspan", 7}, {"href", 4}, {"src", 3}, {"alt", 3}};
        for (int i = 0; i < 5; ++i) {
            if (length == names[i].second && !m_attributes.value[i] &&
                TagReader::equalsIgnoringCase(attribute, names[i].first, length)) {
                // An attribute without a value reads as the empty one.
                m_attributes.value[i] = value ? value : attribute;
                m_attributes.end[i] = value ? valueEnd : attribute;
            }
        }
    }

    // Links, images and type in a cell read.
    void markCell(Key key)
    {
        if (!m_text || !m_cellsToRead.markup || m_cellStack.empty())
            return;
        const Cell& cell = m_cellStack.back();
        if (cell.index >= 32)
            return;
        QuickRows::Row& row = m_rows.m_rows[std::size_t(cell.row)];
        if (key == GUMBO_TAG_B || key == GUMBO_TAG_STRONG)
            row.boldCells |= 1u << cell.index;
        else if (key == GUMBO_TAG_I || key == GUMBO_TAG_EM)
            row.italicCells |= 1u << cell.index;
        else if (key == GUMBO_TAG_A && m_attributes.value[Href])
            keepMark(cell, QuickRows::Mark::Link, Href);
        else if (key == GUMBO_TAG_IMG) {
            keepMark(cell, QuickRows::Mark::Image, Src);
            keepMark(cell, QuickRows::Mark::Alt, Alt);
        }
    }

    void keepMark(const Cell& cell, QuickRows::Mark mark, AttributeName name)
    {
        const char* value = m_attributes.value[name];
        if (!value)
            return;
        const quint64 key = QuickRows::keyOf(cell.row, cell.index, int(mark));
        if (m_rows.m_marks.contains(key))
            return;
        const char* end = m_attributes.end[name];
        QString text;
        for (const char* c = value; c < end; ++c) {
            const auto byte = static_cast<unsigned char>(*c);
            if (byte == '&') {
                // &amp; alone, the one a link's query needs; any other reference is the parser's.
                if (end - c >= 5 && std::memcmp(c, "&amp;", 5) == 0) {
                    text.append(u'&');
                    c += 4;
                    continue;
                }
                // A query's "&view=" is no reference, unless a name HTML reads without its ';'
                // starts it.
                const char* name = c + 1;
                const char* nameEnd = name;
                while (nameEnd < end && isAsciiAlphanumeric(*nameEnd))
                    ++nameEnd;
                if (name < end && *name == '#')
                    return decline();
                if ((nameEnd < end && *nameEnd == ';') ||
                    markup::startsWithNameWithoutSemicolon(name, std::size_t(nameEnd - name)))
                    return decline();
                text.append(u'&');
                continue;
            }
            if (byte < 0x20 && byte != '\t' && byte != '\n')
                return decline();
            if (byte >= 0x80) {
                if (!m_singleByteCode)
                    return decline();
                text.append(QChar(m_singleByteCode[byte]));
                continue;
            }
            text.append(QLatin1Char(char(byte)));
        }
        m_rows.m_marks.insert(key, {std::uint32_t(m_rows.m_characters.size()), std::uint32_t(text.size())});
        m_rows.m_characters.append(text);
    }

    void startTag(Key key, const char* tagEnd)
    {
        markCell(key);
        const Role role = roleOf(key);
        if (role == Role::Unknown || (m_text && followedOutsideCellsOnly(role)))
            return decline();
        if (!m_stale.empty()) {
            // Only text and inline elements open the closed formatting elements again.
            const bool reopens = role == Role::Formatting || role == Role::Inline || role == Role::Other ||
                                 (role == Role::Void && key != GUMBO_TAG_HR);
            if (!reopens || (key == GUMBO_TAG_A && std::find(m_stale.begin(), m_stale.end(), key) != m_stale.end()))
                return decline();
            reopenFormatting();
        }
        if (m_phase == Phase::AfterBody)
            return decline();
        if (m_inSelect)
            return selectStartTag(key, role, tagEnd);
        if (m_fostered > 0 && role != Role::Formatting && role != Role::Inline && role != Role::Other &&
            !(role == Role::Void && key != GUMBO_TAG_HR))
            return decline();
        if (m_phase == Phase::BeforeBody) {
            switch (role) {
            case Role::Document:
                if (key == GUMBO_TAG_BODY)
                    m_phase = Phase::Body;
                return;
            case Role::HeadVoid:
                return;
            case Role::RawText:
                return rawText(key, tagEnd);
            default:
                m_phase = Phase::Body; // an element of the body opens the body
                break;
            }
        }
        if (inTableContext()) {
            // Kept in the table, where they change no row: not in a row, where they would be cells.
            if (role == Role::RawText && key != GUMBO_TAG_TITLE && !topIs(Role::Row))
                return rawText(key, tagEnd);
            return tableStartTag(key, role);
        }

        switch (role) {
        case Role::Document:
            return; // attributes merged into an element that stays; no hidden among them
        case Role::HeadVoid:
            return;
        case Role::RawText:
            return rawText(key, tagEnd);
        case Role::Section:
        case Role::Row:
        case Role::Cell:
        case Role::Column:
            // Closes the cell they stand in; outside a table the parser ignores them.
            if (topIs(Role::Cell) || (m_tables != 0 && closesOpenCell(key, true))) {
                if (topIs(Role::Cell))
                    pop();
                return tableStartTag(key, role);
            }
            if (m_tables != 0)
                return decline();
            return;
        case Role::Table:
        case Role::Block:
            // Whether a table closes an open paragraph depends on the page's quirks mode: only in
            // quirks mode does it open in the paragraph.
            if ((role == Role::Block || m_mode != Mode::Quirks) &&
                !closeParagraph(role == Role::Block || m_mode == Mode::NoQuirks))
                return decline();
            if (role == Role::Table)
                return openTable();
            if (!opensPlainly(key))
                return decline();
            return push(key, role);
        case Role::Formatting:
            if (key == GUMBO_TAG_A && openSinceCell(GUMBO_TAG_A))
                return decline();
            if (++m_formatting > MaxFormatting)
                return decline();
            return push(key, role);
        case Role::Inline:
        case Role::Other:
            return push(key, role);
        case Role::Form:
            // While a form is open, the start tag of another is dropped.
            if (m_formOpen)
                return;
            if (!closeParagraph(true))
                return decline();
            m_formOpen = true;
            return push(key, role);
        case Role::Select:
            m_inSelect = true;
            return push(key, role);
        case Role::Option:
            if (topIs(Role::Option))
                pop();
            return push(key, role);
        case Role::Void:
            if (key == GUMBO_TAG_HR && !closeParagraph(true))
                return decline();
            if (m_text && beginChild(*m_text, htmlDisplayOf(key)))
                leaveElement(*m_text, htmlDisplayOf(key), true);
            return;
        case Role::Unknown:
            break;
        }
        decline();
    }

    // A start tag where the table, a section or a row is the current element.
    void tableStartTag(Key key, Role role)
    {
        switch (role) {
        case Role::Section:
            if (topIs(Role::Row))
                pop();
            if (topIs(Role::Section))
                pop();
            return push(key, role);
        case Role::Row:
            if (topIs(Role::Row))
                pop();
            if (topIs(Role::Table))
                push(GUMBO_TAG_TBODY, Role::Section);
            return openRow();
        case Role::Cell:
            if (topIs(Role::Table))
                push(GUMBO_TAG_TBODY, Role::Section);
            if (topIs(Role::Section))
                openRow();
            return openCell(key);
        case Role::Column:
            // Opens a column group, which the next tag but another <col> closes again: no row
            // changes. After rows, it would close their section.
            if (!topIs(Role::Table))
                decline();
            return;
        case Role::Formatting:
        case Role::Inline:
        case Role::Other:
            // Moved out of the table, in front of it: no cell holds it, and the text in it goes
            // nowhere a row is read (a cell that holds a table is not read). Followed up to its
            // own end tag, with inline content only.
            if (role == Role::Formatting && (++m_formatting > MaxFormatting || key == GUMBO_TAG_A))
                return decline();
            push(key, role);
            m_open.back().fostered = true;
            ++m_fostered;
            return;
        default:
            // Anything else is moved out of the table, or closes it.
            return decline();
        }
    }

    // In a select only its options are followed; the parser drops most other tags there.
    void selectStartTag(Key key, Role role, const char* tagEnd)
    {
        if (role == Role::Option) {
            if (topIs(Role::Option))
                pop();
            return push(key, role);
        }
        if (key == GUMBO_TAG_SCRIPT)
            return rawText(key, tagEnd);
        decline();
    }

    void selectEndTag(Role role)
    {
        if (role == Role::Option) {
            // Without an option open, the parser drops it.
            if (topIs(Role::Option))
                pop();
            return;
        }
        if (role != Role::Select)
            return decline();
        while (!m_declined && !topIs(Role::Select))
            pop();
        if (!m_declined)
            pop();
    }

    void endTag(Key key)
    {
        const Role role = roleOf(key);
        if (m_inSelect)
            return selectEndTag(role);
        if (m_fostered > 0) {
            if (m_open.back().key != key || !sameName(m_open.back()))
                return decline();
            return pop();
        }
        if (role == Role::Form && m_phase == Phase::Body) {
            // The end of a form closes the form open, and is dropped without one.
            if (!std::exchange(m_formOpen, false))
                return;
            // Paragraphs and options left open in it end with it.
            while (!m_declined && !m_open.empty() &&
                   (m_open.back().key == GUMBO_TAG_P || m_open.back().key == GUMBO_TAG_LI || m_open.back().role == Role::Option))
                pop();
            if (!topIs(Role::Form))
                return decline();
            return pop();
        }
        if (m_phase == Phase::BeforeBody) {
            if (key == GUMBO_TAG_HEAD || key == GUMBO_TAG_TITLE)
                return;
            return decline();
        }
        if (m_phase == Phase::AfterBody) {
            if (key == GUMBO_TAG_BODY || key == GUMBO_TAG_HTML)
                return;
            return decline();
        }
        if (key == GUMBO_TAG_BODY || key == GUMBO_TAG_HTML) {
            // In a table the parser drops it; elsewhere it leaves what is open as it is.
            if (m_tables == 0)
                m_phase = Phase::AfterBody;
            return;
        }
        // A cell is closed by the end of its row, section or table as well.
        if (topIs(Role::Cell) && (role == Role::Row || role == Role::Section || role == Role::Table))
            pop();
        // The end of a cell closes what is open in it (a <font> left open, as sites write it): the
        // parser pops them all and clears their formatting up to the cell, so nothing is reopened.
        if (role == Role::Cell && !topIs(Role::Cell) && closesOpenCell(key))
            return;
        if (role == Role::Formatting && (m_open.empty() || m_open.back().key != key)) {
            if (const auto stale = std::find(m_stale.rbegin(), m_stale.rend(), key); stale != m_stale.rend()) {
                // The parser drops a formatting element that is no longer open from its list.
                m_stale.erase(std::next(stale).base());
                return;
            }
            return closeFormattingAround(key);
        }
        if (m_open.empty())
            return decline();
        // The end of a block ends the paragraphs, list items and options left open in it.
        if (role == Role::Block && key != GUMBO_TAG_P) {
            while (!m_declined && m_open.size() > 1 && m_open.back().key != key &&
                   (m_open.back().key == GUMBO_TAG_P || m_open.back().key == GUMBO_TAG_LI ||
                    m_open.back().role == Role::Option) &&
                   std::any_of(m_open.begin(), m_open.end(), [key](const Open& open) { return open.key == key; }))
                pop();
        }
        if (role == Role::Table || role == Role::Section) {
            if (topIs(Role::Row))
                pop();
            if (role == Role::Table && topIs(Role::Section))
                pop();
        }
        if (m_open.back().key != key || !sameName(m_open.back()))
            return decline();
        pop();
    }

    // The end tag of a formatting element that is not the current element. One not open in the
    // cell (nor anywhere, outside cells) is dropped. One with inline elements open in it, in a
    // cell: the parser pops them all, but keeps the formatting ones among them in its list of
    // active formatting elements and opens them again before the next text or inline element.
    void closeFormattingAround(Key key)
    {
        if (!openSinceCell(key)) {
            // Outside a cell, one open anywhere would be the parser's to close.
            const bool open = std::any_of(m_open.begin(), m_open.end(), [key](const Open& element) { return element.key == key; });
            if (m_cellStack.empty() && open)
                decline();
            return;
        }
        if (m_cellStack.empty() || crowdedFormatting())
            return decline();
        auto it = m_open.rbegin();
        for (; it->key != key; ++it) {
            if (it->role != Role::Formatting && it->role != Role::Inline)
                return decline();
        }
        if (it->role != Role::Formatting)
            return decline();
        // They stand in the parser's list before the ones closed earlier, in the order opened.
        std::vector<Key> closed;
        while (!m_declined && m_open.back().key != key) {
            if (m_open.back().role == Role::Formatting)
                closed.insert(closed.begin(), m_open.back().key);
            pop();
        }
        if (!m_declined)
            pop();
        m_stale.insert(m_stale.begin(), closed.begin(), closed.end());
    }

    // Four formatting elements of a tag open in a cell: the parser's list may have let go of
    // the first, and what it would open again is not followed here.
    bool crowdedFormatting() const
    {
        std::array<int, GUMBO_TAG_LAST + 1> counts{};
        for (auto it = m_open.rbegin(); it != m_open.rend() && it->role != Role::Cell; ++it) {
            if (it->role == Role::Formatting && it->key <= GUMBO_TAG_LAST && ++counts[it->key] > 3)
                return true;
        }
        return false;
    }

    // Before text or an inline element, the parser opens again the formatting elements that the
    // end of another closed.
    void reopenFormatting()
    {
        const std::vector<Key> stale = std::exchange(m_stale, {});
        for (const Key key : stale) {
            ++m_formatting;
            push(key, Role::Formatting);
        }
    }

    bool sameName(const Open& open) const
    {
        if (!open.name)
            return true;
        const auto length = std::size_t(m_tagNameEnd - m_tagName);
        if (length != open.nameLength)
            return false;
        for (std::size_t i = 0; i < length; ++i) {
            if (TagReader::lower(open.name[i]) != TagReader::lower(m_tagName[i]))
                return false;
        }
        return true;
    }

    // anyCell: for the start tag of a cell, row or section, which closes whichever cell is open.
    bool closesOpenCell(Key key, bool anyCell = false)
    {
        auto it = m_open.rbegin();
        for (; it != m_open.rend(); ++it) {
            if (it->role == Role::Table || it->role == Role::Row || it->role == Role::Section)
                return false;
            if (it->role == Role::Cell) {
                if (it->key != key && !anyCell)
                    return false;
                break;
            }
            // Only what the parser pops without a trace in the tree: no block that a table could
            // have been moved out of, nothing but inline content.
            if (it->role != Role::Formatting && it->role != Role::Inline && it->role != Role::Block)
                return false;
        }
        // No cell open at all: a stray end tag, left to the caller.
        if (it == m_open.rend())
            return false;
        while (!m_declined && !topIs(Role::Cell))
            pop();
        if (!m_declined)
            pop();
        return true;
    }

    void rawText(Key key, const char* tagEnd)
    {
        // The escapes of script data move the end of a script only when a "<!--" has a <script>
        // after it (as sites write document.write("<script ...") in a commented-out script).
        const char* end = m_reader.afterRawText(key, tagEnd);
        if (key == GUMBO_TAG_SCRIPT) {
            const QByteArrayView content(tagEnd, end - tagEnd);
            const qsizetype escape = content.indexOf("<!--");
            if (escape >= 0 && holdsScriptTag(content.sliced(escape)))
                return decline();
        }
        m_after = end;
    }

    static bool holdsScriptTag(QByteArrayView content)
    {
        for (qsizetype at = content.indexOf('<'); at >= 0; at = content.indexOf('<', at + 1)) {
            if (content.size() - at >= 7 && TagReader::equalsIgnoringCase(content.data() + at + 1, "script", 6))
                return true;
        }
        return false;
    }

    // A block closes an open paragraph; true when there is none, or when closing the current
    // element is all it takes and closing is allowed.
    bool closeParagraph(bool allowed)
    {
        for (auto it = m_open.rbegin(); it != m_open.rend(); ++it) {
            if (it->role == Role::Cell || it->role == Role::Table)
                return true;
            if (it->key == GUMBO_TAG_P) {
                if (!allowed || it != m_open.rbegin())
                    return false;
                pop();
                return true;
            }
        }
        return true;
    }

    // A heading closes the heading it stands in, and a list item the list item (with whatever
    // it holds) that is open in the same list: not read here.
    bool opensPlainly(Key key) const
    {
        if (isHeading(key))
            return m_open.empty() || !isHeading(m_open.back().key);
        if (key != GUMBO_TAG_LI)
            return true;
        for (auto it = m_open.rbegin(); it != m_open.rend(); ++it) {
            if (it->key == GUMBO_TAG_LI)
                return false;
            if ((markup::traitsOf(it->key) & markup::Special) && it->key != GUMBO_TAG_DIV && it->key != GUMBO_TAG_P)
                return true;
        }
        return true;
    }

    static bool isHeading(Key key) { return key >= GUMBO_TAG_H1 && key <= GUMBO_TAG_H6; }

    bool openSinceCell(Key key) const
    {
        for (auto it = m_open.rbegin(); it != m_open.rend() && it->role != Role::Cell; ++it) {
            if (it->key == key)
                return true;
        }
        return false;
    }

    void push(Key key, Role role)
    {
        if (m_open.size() >= MaxDepth)
            return decline();
        const Display display = htmlDisplayOf(key);
        bool collected = false;
        if (m_text && role != Role::Section && role != Role::Row && role != Role::Cell && role != Role::Table)
            collected = beginChild(*m_text, display);
        m_open.push_back({key, role, display, collected});
        if (role == Role::Other) {
            m_open.back().name = m_tagName;
            m_open.back().nameLength = std::uint32_t(m_tagNameEnd - m_tagName);
        }
    }

    void openTable()
    {
        // The text of a cell that holds a table is not made here.
        if (m_text) {
            m_text = nullptr;
            const Cell cell = m_cellStack.back();
            m_unreadable[std::size_t(cell.row)] |= 1u << cell.index;
        }
        ++m_tables;
        m_tableStack.push_back(m_tablesOpened++);
        push(GUMBO_TAG_TABLE, Role::Table);
    }

    void openRow()
    {
        m_rows.m_rows.push_back({0, -1, -1, m_tableStack.empty() ? -1 : m_tableStack.back(), 0});
        m_unreadable.push_back(0);
        // Kept from row to row: a row's slots are only looked at where it made a text or a class.
        if (m_openRows == m_rowStack.size())
            m_rowStack.emplace_back();
        OpenRow& open = m_rowStack[m_openRows++];
        open.index = qsizetype(m_rows.m_rows.size()) - 1;
        open.textCells = 0;
        open.classCells = 0;
        push(GUMBO_TAG_TR, Role::Row);
    }

    void openCell(Key key)
    {
        OpenRow& open = m_rowStack[m_openRows - 1];
        const qsizetype row = open.index;
        QuickRows::Row& r = m_rows.m_rows[std::size_t(row)];
        const int index = r.cells++;
        if (m_text) // the cell this table stands in
            return decline();
        m_cellStack.push_back({row, index, std::exchange(m_formatting, 0)});
        if (index < 32 && key == GUMBO_TAG_TH)
            r.headerCells |= 1u << index;
        if (m_cellsToRead.grid && (m_attributes.value[RowSpan] || m_attributes.value[ColSpan]) && !keepSpan(row, index))
            return decline();
        if (index < 32 && (m_cellsToRead.any & (1u << index))) {
            if (m_class && !keepClass(open, index))
                return decline();
            m_collector.restart();
            m_text = &m_collector;
        }
        push(key, Role::Cell);
    }

    bool keepSpan(qsizetype row, int index)
    {
        CellSpan span;
        for (const AttributeName name : {RowSpan, ColSpan}) {
            const char* value = m_attributes.value[name];
            if (!value)
                continue;
            const QByteArrayView written(value, m_attributes.end[name] - value);
            // A reference the parser resolves could change the number.
            if (written.contains('&') || written.contains('\0'))
                return false;
            (name == RowSpan ? span.rows : span.columns) = spanValue(written, name == RowSpan);
        }
        if (span.rows == 1 && span.columns == 1)
            return true;
        if (index >= 32)
            return false;
        m_rows.m_rows[std::size_t(row)].spanCells |= 1u << index;
        m_rows.m_spans.insert(QuickRows::keyOf(row, index), span);
        return true;
    }

    // The class of the cell read that is opening, as the parser gives it: only the values that
    // need no decoding (no reference, no character the parser replaces or changes) are taken.
    bool keepClass(OpenRow& row, int index)
    {
        for (const char* c = m_class; c < m_classEnd; ++c) {
            const auto byte = static_cast<unsigned char>(*c);
            if ((byte < 0x20 && byte != '\t' && byte != '\n') || byte >= 0x7F || byte == '&')
                return false;
        }
        if (m_class == m_classEnd)
            return true; // no class and an empty one read alike
        row.classes[std::size_t(m_rows.slotOf(index))] = {std::uint32_t(m_rows.m_characters.size()),
                                                          std::uint32_t(m_classEnd - m_class)};
        row.classCells |= 1u << index;
        m_rows.m_characters.append(QLatin1StringView(m_class, m_classEnd - m_class));
        return true;
    }

    void pop()
    {
        const Open open = m_open.back();
        m_open.pop_back();
        if (open.fostered)
            --m_fostered;
        switch (open.role) {
        case Role::Cell:
            closeCell();
            break;
        case Role::Row:
            closeRow();
            break;
        case Role::Table:
            --m_tables;
            m_tableStack.pop_back();
            break;
        case Role::Select:
            m_inSelect = false;
            break;
        case Role::Formatting:
            --m_formatting;
            [[fallthrough]];
        default:
            // Not when a table inside it has ended the reading of its cell.
            if (open.collected && m_text)
                leaveElement(*m_text, open.display, true);
            break;
        }
    }

    void closeCell()
    {
        const Cell cell = m_cellStack.back();
        m_cellStack.pop_back();
        m_formatting = cell.formattingOutside;
        // The end of the cell clears the parser's list of formatting elements opened in it.
        m_stale.clear();
        if (m_text) {
            // The rows in the cell are closed: its row is the innermost open one.
            OpenRow& row = m_rowStack[m_openRows - 1];
            const QStringView text = m_text->collected();
            row.texts[std::size_t(m_rows.slotOf(cell.index))] = {std::uint32_t(m_rows.m_characters.size()),
                                                                 std::uint32_t(text.size())};
            row.textCells |= 1u << cell.index;
            m_rows.m_characters.append(text);
            m_text = nullptr;
        }
    }

    void closeRow()
    {
        const OpenRow& open = m_rowStack[m_openRows - 1];
        QuickRows::Row& row = m_rows.m_rows[std::size_t(open.index)];
        const std::uint32_t read = m_cellsToRead.ofRow(row.cells);
        if (m_unreadable[std::size_t(open.index)] & read)
            return decline();
        // The row's slots are made now that its size is known: as many as its cells take, and
        // none for a row without a text, or a class, of a cell that its size reads.
        const std::uint32_t slots = m_cellsToRead.any & (row.cells >= 32 ? ~0u : (1u << row.cells) - 1);
        if (open.textCells & read)
            row.firstText = keepSlots(m_rows.m_texts, open.texts, open.textCells & read, slots);
        if (open.classCells & read)
            row.firstClass = keepSlots(m_rows.m_classes, open.classes, open.classCells & read, slots);
        --m_openRows;
    }

    // Appends the slots of a row's cells, the places of the cells kept and empty ones for the
    // others; returns where they begin.
    static std::int32_t keepSlots(std::vector<QuickRows::Span>& to, const std::array<QuickRows::Span, 32>& made,
                                  std::uint32_t kept, std::uint32_t slots)
    {
        const auto first = std::int32_t(to.size());
        to.resize(to.size() + std::size_t(std::popcount(slots)));
        QuickRows::Span* slot = to.data() + first;
        for (std::uint32_t rest = slots; rest != 0; rest &= rest - 1, ++slot) {
            if ((kept & rest & (~rest + 1)) != 0)
                *slot = made[std::size_t(slot - (to.data() + first))];
        }
        return first;
    }

    const char* const m_end;
    const char* const m_begin;
    TagReader m_reader;
    const CellsToRead& m_cellsToRead;
    const char16_t* const m_singleByteCode; // null for UTF-8
    const std::array<bool, 256>& m_special;
    QuickRows m_rows;
    std::vector<std::uint32_t> m_unreadable; // per row: cells read that hold a table
    std::vector<Open> m_open;                // below the body
    std::vector<OpenRow> m_rowStack;
    std::size_t m_openRows = 0; // of m_rowStack
    std::vector<Cell> m_cellStack;
    Phase m_phase = Phase::BeforeBody;
    bool m_declined = false;
    int m_tables = 0;
    std::int32_t m_tablesOpened = 0;
    std::vector<std::int32_t> m_tableStack; // the ordinals of the open tables
    Attributes m_attributes;                // of the tag just read, those kept
    const char* m_class = nullptr;          // the class attribute of the tag just read, if any
    const char* m_classEnd = nullptr;
    int m_formatting = 0;          // formatting elements open since the innermost cell
    bool m_formOpen = false;       // the parser's form element pointer is set
    // The document's mode, as its doctype (or the lack of one) sets it: Initial while nothing but
    // white space and comments has been read, Unknown for a doctype other than the plain one.
    enum class Mode : std::uint8_t { Initial, Quirks, NoQuirks, Unknown };
    Mode m_mode = Mode::Initial;
    // Formatting elements closed by the end of one they stood in, still in the parser's list.
    std::vector<Key> m_stale;
    bool m_inSelect = false;
    int m_fostered = 0; // elements open that were moved in front of their table
    const char* m_tagName = nullptr; // of the tag just read
    const char* m_tagNameEnd = nullptr;
    const char* m_after = nullptr; // the end of raw text just read
    // The text of the innermost open cell, when it is read.
    TextCollector* m_text = nullptr;
    TextCollector m_collector{256}; // used again for every cell
};

QStringView QuickRows::spanOf(const std::vector<Span>& spans, qsizetype row, int cell, bool classes) const
{
    const Row& r = m_rows[std::size_t(row)];
    const std::int32_t first = classes ? r.firstClass : r.firstText;
    if (cell < 0 || cell >= 32 || cell >= r.cells || !(m_any & (1u << cell)) || first < 0)
        return {};
    const Span span = spans[std::size_t(first + slotOf(cell))];
    return QStringView(m_characters).sliced(qsizetype(span.offset), qsizetype(span.length));
}

CellSpan QuickRows::cellSpan(qsizetype row, int cell) const
{
    if (cell < 0 || cell >= 32 || !(m_rows[std::size_t(row)].spanCells >> cell & 1u))
        return {};
    return m_spans.value(keyOf(row, cell));
}

QStringView QuickRows::cellMark(qsizetype row, int cell, Mark mark) const
{
    const auto it = m_marks.constFind(keyOf(row, cell, int(mark)));
    if (it == m_marks.constEnd())
        return {};
    return QStringView(m_characters).sliced(qsizetype(it->offset), qsizetype(it->length));
}

int spanValue(QByteArrayView value, bool rows)
{
    qsizetype i = 0;
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t' || value[i] == '\n' || value[i] == '\r' ||
                                value[i] == '\f'))
        ++i;
    if (i < value.size() && value[i] == '+')
        ++i;
    long long number = 0;
    const qsizetype digits = i;
    while (i < value.size() && value[i] >= '0' && value[i] <= '9') {
        number = std::min<long long>(number * 10 + (value[i] - '0'), 1'000'000);
        ++i;
    }
    if (i == digits)
        return 1;
    if (rows)
        return int(std::min<long long>(number, 65534));
    return number == 0 ? 1 : int(std::min<long long>(number, 1000));
}

namespace {

// The places of the rows and texts read are 32-bit.
bool fitsQuickReading(QByteArrayView page)
{
    return !page.isEmpty() && page.size() < (qsizetype(1) << 30);
}

} // namespace

std::optional<QuickRows> readRowsQuickly(QByteArrayView utf8, const CellsToRead& cellsToRead)
{
    // Otherwise the full parse would turn the control characters into U+FFFD.
    if (!fitsQuickReading(utf8) || !controlCharactersProtectable(utf8))
        return std::nullopt;
    return QuickRowReader(utf8, cellsToRead, nullptr).run();
}

std::optional<QuickRows> readRowsQuickly(QByteArrayView page, const CellsToRead& cellsToRead,
                                         const std::array<char16_t, 256>& singleByteCode)
{
    for (int b = 0; b < 0x80; ++b) {
        if (singleByteCode[std::size_t(b)] != b)
            return std::nullopt;
    }
    // The same condition as for UTF-8: a character of the private-use range of the protected
    // controls anywhere in the code means it may be on the page.
    for (const char16_t c : singleByteCode) {
        if (c >= 0xF700 && c <= 0xF7FF)
            return std::nullopt;
    }
    if (!fitsQuickReading(page))
        return std::nullopt;
    return QuickRowReader(page, cellsToRead, singleByteCode.data()).run();
}

} // namespace veltro
