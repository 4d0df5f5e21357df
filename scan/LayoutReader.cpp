#include "scan/LayoutReader.h"

#include "scan/LanguageFilter.h"
#include "text/LineRules.h"
#include "text/Windows1251.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

// The quick reading knows whether cells 0 to 31 are <th>.
constexpr int HeaderCellsKnown = 32;

// The place of an optional field that the header in force does not name.
constexpr int NoColumn = std::numeric_limits<int>::min();

int sizeOf(const ChartRowCells& cells)
{
    return int(std::min<qsizetype>(cells.size(), std::numeric_limits<int>::max()));
}

int knownCells(const ChartRowCells& cells)
{
    return int(std::min<qsizetype>(cells.size(), HeaderCellsKnown));
}

} // namespace

// A page without a byte-order mark is read as Windows-1251, and the UTF-8 letters of its headers
// come garbled; a header written with references comes right. Either is compared.
LayoutReader::CellKeys LayoutReader::keysOf(const ChartRowCells& cells) const
{
    CellKeys keys;
    const int known = knownCells(cells);
    keys.plain.reserve(known);
    for (int cell = 0; cell < known; ++cell) {
        const QStringView text = cells.text(cell);
        // The first letter or digit of an ASCII text, lower case; none for any other text.
        bool ascii = true;
        char16_t initial = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u >= 0x80) {
                ascii = false;
                break;
            }
            if (initial == 0 && ((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')))
                initial = u >= 'A' && u <= 'Z' ? char16_t(u + ('a' - 'A')) : u;
        }
        if (ascii && (initial == 0 || !m_keyInitials.contains(QChar(initial)))) {
            keys.plain.append(QString());
            continue;
        }
        keys.plain.append(headerKey(text));
        if (m_page->redecodeNames && !ascii) {
            keys.redecoded.resize(known);
            keys.redecoded[cell] = headerKey(cp1251::redecodeAsUtf8(text));
        }
    }
    return keys;
}

bool LayoutReader::isNamed(const QStringList& keys, const CellKeys& cellKeys, int cell)
{
    if (keys.contains(cellKeys.plain.at(cell)))
        return true;
    return cell < cellKeys.redecoded.size() && !cellKeys.redecoded.at(cell).isEmpty() &&
           keys.contains(cellKeys.redecoded.at(cell));
}

bool isHeaderRow(const ChartRowCells& cells)
{
    const int size = knownCells(cells);
    if (size == 0)
        return false;
    for (int cell = 0; cell < size; ++cell) {
        if (!cells.isHeaderCell(cell))
            return false;
    }
    return true;
}

LayoutReader::LayoutReader(const ChartLayout& layout, std::shared_ptr<const ChartPage> page)
    : m_layout(layout), m_page(std::move(page))
{
    const ChartPage& pageRef = *m_page;
    for (auto [columns, kind] : {std::pair{&m_transponder, &layout.transponder}, {&m_channel, &layout.channel}}) {
        columns->kind = kind;
        for (const LayoutField& field : kind->fields) {
            columns->defaultCells.append(field.cell);
            QStringList keys;
            for (const QString& name : field.headerNames) {
                keys.append(headerKey(name));
                if (!keys.constLast().isEmpty() && !m_keyInitials.contains(keys.constLast().front()))
                    m_keyInitials.append(keys.constLast().front());
            }
            columns->keys.append(keys);
        }
        columns->cellOf = columns->defaultCells;
    }
    const bool headers = layout.isHeaderDriven();
    if (layout.transponder.aloneInTable || layout.channel.aloneInTable || headers) {
        for (qsizetype row = 0; row < pageRef.rowCount(); ++row) {
            const int table = pageRef.tableOf(row);
            if (table < 0)
                continue;
            if (std::size_t(table) >= m_tableRows.size()) {
                m_tableRows.resize(std::size_t(table) + 1);
                m_lastRow.resize(std::size_t(table) + 1);
            }
            ++m_tableRows[std::size_t(table)];
            m_lastRow[std::size_t(table)] = row;
        }
    }
    if (headers) {
        findColumnsOfFirstHeaders(pageRef);
        m_placements.emplace_back(m_transponder, m_channel);
        m_placementOf.reserve(std::size_t(pageRef.rowCount()));
    }
    m_roles.reserve(std::size_t(pageRef.rowCount()));
}

ChartRowCells LayoutReader::cellsOf(qsizetype row) const
{
    return m_layout.needsGrid() && m_page->hasGrid() ? m_page->gridRow(row) : m_page->row(row);
}

// A site that names its columns does so on every page alike, but not always above the first
// rows: the first header of the page tells where the columns of the rows before it stand.
void LayoutReader::findColumnsOfFirstHeaders(const ChartPage& page)
{
    bool transponder = false;
    bool channel = false;
    for (qsizetype row = 0; row < page.rowCount() && !(transponder && channel); ++row) {
        const ChartRowCells cells = cellsOf(row);
        const bool allHeaderCells = isHeaderRow(cells);
        if (!allHeaderCells && readsAsContent(row, cells))
            continue;
        Columns* named = headerOf(cells, allHeaderCells);
        if (!named || (named == &m_transponder ? transponder : channel) || !placesColumns(*named, row, cells))
            continue;
        takeHeader(*named, cells, false);
        (named == &m_transponder ? transponder : channel) = true;
    }
}

int LayoutReader::namedColumns(const Columns& columns, const CellKeys& cellKeys, bool requiredOnly)
{
    int named = 0;
    const int size = int(cellKeys.plain.size());
    for (qsizetype field = 0; field < columns.keys.size(); ++field) {
        const QStringList& keys = columns.keys.at(field);
        if (keys.isEmpty() || (requiredOnly && columns.kind->fields.at(field).optional))
            continue;
        for (int cell = 0; cell < size; ++cell) {
            if (isNamed(keys, cellKeys, cell)) {
                ++named;
                break;
            }
        }
    }
    return named;
}

// A row of <th> cells names the columns of the kind it names most of; a row of <td> cells is a
// header only when it names every column of the kind that has names.
LayoutReader::Columns* LayoutReader::headerOf(const ChartRowCells& cells, bool allHeaderCells)
{
    // A header has the size of the rows it names, and as many cells of its own: a small table of
    // other things is no header of these, nor is a row of a longer chart.
    const int size = sizeOf(cells);
    std::optional<CellKeys> cellKeys;
    const int own = cells.ownCellCount();
    const auto named = [&](const Columns& columns) {
        const LayoutRowKind& kind = *columns.kind;
        if (!kind.isHeaderDriven() || !kind.fitsSize(size) || own < kind.minOwnCells ||
            (kind.maxOwnCells >= 0 && own > kind.maxOwnCells))
            return 0;
        if (!cellKeys)
            cellKeys = keysOf(cells);
        if (allHeaderCells)
            return namedColumns(columns, *cellKeys, false);
        // Columns some pages lack are not asked of a header of <td> cells.
        int needed = 0;
        for (qsizetype field = 0; field < columns.keys.size(); ++field)
            needed += !columns.keys.at(field).isEmpty() && !kind.fields.at(field).optional ? 1 : 0;
        const int found = namedColumns(columns, *cellKeys, true);
        return found == needed ? found : 0;
    };
    const int ofTransponder = named(m_transponder);
    const int ofChannel = named(m_channel);
    if (ofTransponder == 0 && ofChannel == 0)
        return nullptr;
    return ofTransponder > ofChannel ? &m_transponder : &m_channel;
}

// A header names the columns of the rows after it in its table, and of the tables after it of
// its width; a header of a table whose rows are none of the description's (a summary of the
// satellite, a legend) names nothing. A header alone in its table names the tables after it.
bool LayoutReader::placesColumns(const Columns& columns, qsizetype row, const ChartRowCells& cells)
{
    const int table = m_page->tableOf(row);
    if (table < 0 || std::size_t(table) >= m_lastRow.size())
        return true;
    const qsizetype last = m_lastRow[std::size_t(table)];
    if (last == row && m_tableRows[std::size_t(table)] == 1)
        return true;
    Columns trial = columns;
    const QString problem = std::exchange(m_headerProblem, {});
    takeHeader(trial, cells, false);
    m_headerProblem = problem;
    for (qsizetype next = row + 1; next <= last; ++next) {
        if (m_page->tableOf(next) != table)
            continue;
        const ChartRowCells rowCells = cellsOf(next);
        if (fits(trial, next, rowCells) && !failingGuard(trial, rowCells, false))
            return true;
    }
    return false;
}

void LayoutReader::takeHeader(Columns& columns, const ChartRowCells& cells, bool reportMissing)
{
    const int known = knownCells(cells);
    QStringList found;
    for (int cell = 0; cell < known; ++cell) {
        if (const QString text = FlattenLines(cells.text(cell)).trimmed(); !text.isEmpty())
            found.append(text);
    }
    columns.headerWidth = sizeOf(cells);
    const CellKeys cellKeys = keysOf(cells);
    for (qsizetype field = 0; field < columns.keys.size(); ++field) {
        const QStringList& keys = columns.keys.at(field);
        if (keys.isEmpty())
            continue;
        int at = -1;
        for (int cell = 0; cell < known && at < 0; ++cell) {
            if (isNamed(keys, cellKeys, cell))
                at = cell;
        }
        if (at < 0 && columns.kind->fields.at(field).optional) {
            columns.cellOf[field] = NoColumn;
            continue;
        }
        if (at < 0) {
            if (reportMissing && m_headerProblem.isEmpty()) {
                const LayoutField& missing = columns.kind->fields.at(field);
                m_headerProblem = ChartLayout::tr("в заголовке нет столбца «%1» (%2); в заголовке: %3")
                                      .arg(missing.name, missing.headerNames.join(u", "_s), found.join(u", "_s));
            }
            continue;
        }
        columns.cellOf[field] = at;
    }
}

int LayoutReader::cellOf(const Columns& columns, const ChartRowCells& cells, int field) const
{
    const int size = sizeOf(cells);
    const bool placed = columns.headerWidth >= 0 && size == columns.headerWidth;
    const int cell = placed ? columns.cellOf.at(field) : columns.defaultCells.at(field);
    if (cell == NoColumn)
        return NoColumn;
    return cell < 0 ? size + cell : cell;
}

bool LayoutReader::fits(const Columns& columns, qsizetype row, const ChartRowCells& cells, bool transponderRow) const
{
    const LayoutRowKind& kind = *columns.kind;
    const int size = sizeOf(cells);
    if (!kind.fitsSize(size))
        return false;
    if (kind.aloneInTable) {
        const int table = m_page->tableOf(row);
        if (table < 0 || std::size_t(table) >= m_tableRows.size() || m_tableRows[std::size_t(table)] != 1)
            return false;
    }
    if (kind.minOwnCells > 0 && cells.ownCellCount() < kind.minOwnCells)
        return false;
    if (kind.maxOwnCells >= 0 && cells.ownCellCount() > kind.maxOwnCells)
        return false;
    for (std::uint32_t own = kind.ownCells; own != 0; own &= own - 1) {
        if (!cells.ownsCell(std::countr_zero(own)))
            return false;
    }
    for (std::uint32_t spanned = transponderRow ? 0 : kind.spannedCells; spanned != 0; spanned &= spanned - 1) {
        if (!cells.isSpannedInto(std::countr_zero(spanned)))
            return false;
    }
    // Columns found by a header may stand beyond the end of a shorter row.
    for (qsizetype field = 0; field < columns.cellOf.size(); ++field) {
        const int cell = cellOf(columns, cells, int(field));
        if (cell == NoColumn)
            continue;
        if (cell < 0 || cell >= size)
            return false;
    }
    return true;
}

QStringView LayoutReader::fieldText(const Columns& columns, const ChartRowCells& cells, int field) const
{
    const LayoutField& rule = columns.kind->fields.at(field);
    const int cell = cellOf(columns, cells, field);
    if (cell == NoColumn)
        return {};
    const QStringView text = cells.read(cell, rule.read);
    return rule.skipChars == 0 ? text : text.mid(rule.skipChars);
}

// The first guard that fails; with `required`, the guards of fields that may be left out are not asked.
const LayoutGuard* LayoutReader::failingGuard(const Columns& columns, const ChartRowCells& cells, bool required) const
{
    for (const LayoutGuard& guard : columns.kind->guards) {
        if (required && columns.kind->fields.at(guard.field).mayBeLeftOut)
            continue;
        if (!guard.holds(fieldText(columns, cells, guard.field)))
            return &guard;
    }
    return nullptr;
}

// A row whose fields look as a transponder's or a channel's is no header: the header words are
// looked for only in the rows that are not, which on a large page are few.
bool LayoutReader::readsAsContent(qsizetype row, const ChartRowCells& cells) const
{
    return (fits(m_transponder, row, cells) && !failingGuard(m_transponder, cells, true)) ||
           (fits(m_channel, row, cells) && !failingGuard(m_channel, cells, false));
}

LayoutReader::Role LayoutReader::takeRow()
{
    const qsizetype row = rowsTaken();
    const Role role = roleOf(row, cellsOf(row));
    m_roles.push_back(std::uint8_t(role));
    if (!m_placements.empty())
        m_placementOf.push_back(std::uint32_t(m_placements.size() - 1));
    return role;
}

LayoutReader::Role LayoutReader::roleOf(qsizetype row, const ChartRowCells& cells)
{
    // A site's header row is no content; in a layout without named columns it is read as any row.
    if (m_layout.isHeaderDriven()) {
        const bool allHeaderCells = isHeaderRow(cells);
        if (!allHeaderCells && readsAsContent(row, cells))
            return roleOfContent(row, cells);
        if (Columns* named = headerOf(cells, allHeaderCells)) {
            if (placesColumns(*named, row, cells)) {
                takeHeader(*named, cells, allHeaderCells);
                m_placements.emplace_back(m_transponder, m_channel);
            }
            return Role::Header;
        }
    }
    return roleOfContent(row, cells);
}

const LayoutReader::Columns& LayoutReader::transponderColumnsAt(qsizetype row) const
{
    return m_placements.empty() ? m_transponder : m_placements[m_placementOf[std::size_t(row)]].first;
}

const LayoutReader::Columns& LayoutReader::channelColumnsAt(qsizetype row) const
{
    return m_placements.empty() ? m_channel : m_placements[m_placementOf[std::size_t(row)]].second;
}

LayoutReader::Role LayoutReader::roleOfContent(qsizetype row, const ChartRowCells& cells)
{
    const bool transponderPlace = fits(m_transponder, row, cells);
    if (transponderPlace && !failingGuard(m_transponder, cells, true)) {
        m_seenTransponder = true;
        if (m_layout.channelInTransponderRow && fits(m_channel, row, cells, true) &&
            !failingGuard(m_channel, cells, false))
            return Role::TransponderAndChannel;
        return Role::Transponder;
    }
    // Rows before the page's first transponder are no channels of it: a summary of the
    // satellite, say, in rows of the channels' size.
    const bool channelPlace = fits(m_channel, row, cells) && (m_seenTransponder || !m_layout.channelAfterTransponder);
    if (channelPlace && !failingGuard(m_channel, cells, false))
        return Role::Channel;
    if (transponderPlace)
        return Role::BrokenTransponder;
    return channelPlace ? Role::Broken : Role::PassedOver;
}

QStringView LayoutReader::transponderField(qsizetype row, const ChartRowCells& cells, int field) const
{
    return transponderField(transponderColumnsAt(row), cells, field);
}

QStringView LayoutReader::transponderField(const Columns& columns, const ChartRowCells& cells, int field) const
{
    const LayoutField& rule = m_layout.transponder.fields.at(field);
    const QStringView text = fieldText(columns, cells, field);
    if (rule.mayBeLeftOut) {
        for (const LayoutGuard& guard : m_layout.transponder.guards) {
            if (guard.field == field && !guard.holds(text))
                return {};
        }
    }
    return text;
}

QString LayoutReader::transponderText(qsizetype row, const ChartRowCells& cells) const
{
    const Columns& columns = transponderColumnsAt(row);
    const auto value = [&](int field) { return transponderField(columns, cells, field); };
    if (m_layout.transponderText.size() == 1 && m_layout.transponderText.first().field >= 0)
        return FlattenLines(value(m_layout.transponderText.first().field));
    QString text;
    for (const ChartLayout::TextPart& part : m_layout.transponderText) {
        if (part.field < 0)
            text += part.literal;
        else
            text += value(part.field);
    }
    return FlattenLines(text);
}

QStringView LayoutReader::channelField(qsizetype row, const ChartRowCells& cells, int field) const
{
    return fieldText(channelColumnsAt(row), cells, field);
}

QString LayoutReader::brokenReason(qsizetype row, const ChartRowCells& cells, Role role) const
{
    const bool transponder = role == Role::BrokenTransponder;
    const Columns& columns = transponder ? transponderColumnsAt(row) : channelColumnsAt(row);
    const LayoutGuard* guard = failingGuard(columns, cells, transponder);
    const QString field = guard ? columns.kind->fields.at(guard->field).name : QString();
    return transponder ? ChartLayout::tr("строка транспондера без «%1»").arg(field)
                       : ChartLayout::tr("строка канала: «%1» не похоже на своё поле").arg(field);
}

} // namespace veltro
