#include "scan/LayoutReader.h"

#include "scan/LanguageFilter.h"
#include "table/Windows1251.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

// The quick reading knows whether cells 0 to 31 are <th>.
constexpr int HeaderCellsKnown = 32;

} // namespace

// A page without a byte-order mark is read as Windows-1251, and the UTF-8 letters of its headers
// come garbled; a header written with references comes right. Either is compared.
bool LayoutReader::isNamed(const QStringList& keys, const ChartRowCells& cells, int cell) const
{
    const QStringView text = cells.text(cell);
    if (keys.contains(headerKey(text)))
        return true;
    return m_page.redecodeNames && keys.contains(headerKey(cp1251::redecodeAsUtf8(text)));
}

bool isHeaderRow(const ChartRowCells& cells)
{
    const int size = int(std::min<qsizetype>(cells.size(), HeaderCellsKnown));
    if (size == 0)
        return false;
    for (int cell = 0; cell < size; ++cell) {
        if (!cells.isHeaderCell(cell))
            return false;
    }
    return true;
}

LayoutReader::LayoutReader(const ChartLayout& layout, const ChartPage& page) : m_layout(layout), m_page(page)
{
    for (auto [columns, kind] : {std::pair{&m_transponder, &layout.transponder}, {&m_channel, &layout.channel}}) {
        columns->kind = kind;
        for (const LayoutField& field : kind->fields) {
            columns->cellOf.append(field.cell);
            QStringList keys;
            for (const QString& name : field.headerNames)
                keys.append(headerKey(name));
            columns->keys.append(keys);
        }
    }
    if (layout.transponder.aloneInTable || layout.channel.aloneInTable) {
        for (qsizetype row = 0; row < page.rowCount(); ++row) {
            const int table = page.tableOf(row);
            if (table < 0)
                continue;
            if (std::size_t(table) >= m_tableRows.size())
                m_tableRows.resize(std::size_t(table) + 1);
            ++m_tableRows[std::size_t(table)];
        }
    }
    if (layout.isHeaderDriven())
        findColumnsOfFirstHeaders(page);
}

// A site that names its columns does so on every page alike, but not always above the first
// rows: the first header of the page tells where the columns of the rows before it stand.
void LayoutReader::findColumnsOfFirstHeaders(const ChartPage& page)
{
    QList<int> transponder;
    QList<int> channel;
    for (qsizetype row = 0; row < page.rowCount() && (transponder.isEmpty() || channel.isEmpty()); ++row) {
        const ChartRowCells cells = page.row(row);
        if (!isHeaderRow(cells))
            continue;
        const Columns* named = takeHeader(cells);
        if (named == &m_transponder && transponder.isEmpty())
            transponder = m_transponder.cellOf;
        else if (named == &m_channel && channel.isEmpty())
            channel = m_channel.cellOf;
    }
    if (!transponder.isEmpty())
        m_transponder.cellOf = transponder;
    if (!channel.isEmpty())
        m_channel.cellOf = channel;
}

int LayoutReader::namedColumns(const Columns& columns, const ChartRowCells& cells) const
{
    int named = 0;
    const int size = int(std::min<qsizetype>(cells.size(), HeaderCellsKnown));
    for (const QStringList& keys : columns.keys) {
        if (keys.isEmpty())
            continue;
        for (int cell = 0; cell < size; ++cell) {
            if (isNamed(keys, cells, cell)) {
                ++named;
                break;
            }
        }
    }
    return named;
}

const LayoutReader::Columns* LayoutReader::takeHeader(const ChartRowCells& cells)
{
    // A header has the size of the rows it names: a small table of other things is no header of these.
    const int size = int(std::min<qsizetype>(cells.size(), std::numeric_limits<int>::max()));
    const auto named = [&](const Columns& columns) {
        return columns.kind->isHeaderDriven() && columns.kind->fitsSize(size) ? namedColumns(columns, cells) : 0;
    };
    const int ofTransponder = named(m_transponder);
    const int ofChannel = named(m_channel);
    if (ofTransponder == 0 && ofChannel == 0)
        return nullptr;
    Columns& columns = ofTransponder > ofChannel ? m_transponder : m_channel;
    const int known = int(std::min<qsizetype>(cells.size(), HeaderCellsKnown));
    QStringList found;
    for (int cell = 0; cell < known; ++cell) {
        if (const QString text = FlattenLines(cells.text(cell)).trimmed(); !text.isEmpty())
            found.append(text);
    }
    for (qsizetype field = 0; field < columns.keys.size(); ++field) {
        const QStringList& keys = columns.keys.at(field);
        if (keys.isEmpty())
            continue;
        int at = -1;
        for (int cell = 0; cell < known && at < 0; ++cell) {
            if (isNamed(keys, cells, cell))
                at = cell;
        }
        if (at < 0) {
            if (m_headerProblem.isEmpty()) {
                const LayoutField& missing = columns.kind->fields.at(field);
                m_headerProblem = ChartLayout::tr("в заголовке нет столбца «%1» (%2); в заголовке: %3")
                                      .arg(missing.name, missing.headerNames.join(u", "_s), found.join(u", "_s));
            }
            continue;
        }
        columns.cellOf[field] = at;
    }
    return &columns;
}

bool LayoutReader::fits(const Columns& columns, qsizetype row, int size) const
{
    const LayoutRowKind& kind = *columns.kind;
    if (!kind.fitsSize(size))
        return false;
    if (kind.aloneInTable) {
        const int table = m_page.tableOf(row);
        if (table < 0 || std::size_t(table) >= m_tableRows.size() || m_tableRows[std::size_t(table)] != 1)
            return false;
    }
    // Columns found by a header may stand beyond the end of a shorter row.
    return std::all_of(columns.cellOf.begin(), columns.cellOf.end(), [size](int cell) { return cell < size; });
}

QStringView LayoutReader::fieldText(const Columns& columns, const ChartRowCells& cells, int field) const
{
    const LayoutField& rule = columns.kind->fields.at(field);
    const int cell = columns.cellOf.at(field);
    const QStringView text = rule.fromClass ? cells.cellClass(cell) : cells.text(cell);
    return rule.skipChars == 0 ? text : text.mid(rule.skipChars);
}

bool LayoutReader::guardsHold(const Columns& columns, const ChartRowCells& cells) const
{
    for (const LayoutGuard& guard : columns.kind->guards) {
        if (!guard.holds(fieldText(columns, cells, guard.field)))
            return false;
    }
    return true;
}

LayoutReader::Role LayoutReader::roleOf(qsizetype row, const ChartRowCells& cells)
{
    // A site's header row is no content; in a layout without named columns it is read as any row.
    if (m_layout.isHeaderDriven() && isHeaderRow(cells) && takeHeader(cells) != nullptr)
        return Role::Header;
    const int size = int(std::min<qsizetype>(cells.size(), std::numeric_limits<int>::max()));
    bool inPlace = false;
    if (fits(m_transponder, row, size)) {
        inPlace = true;
        if (guardsHold(m_transponder, cells)) {
            m_seenTransponder = true;
            return Role::Transponder;
        }
    }
    // Rows before the page's first transponder are no channels of it: a summary of the
    // satellite, say, in rows of the channels' size.
    if (fits(m_channel, row, size) && (m_seenTransponder || !m_layout.channelAfterTransponder)) {
        inPlace = true;
        if (guardsHold(m_channel, cells))
            return Role::Channel;
    }
    return inPlace ? Role::Broken : Role::PassedOver;
}

LayoutReader::Role LayoutReader::followRole(Role role, const ChartRowCells& cells)
{
    if (role == Role::Header)
        takeHeader(cells);
    else if (role == Role::Transponder)
        m_seenTransponder = true;
    return role;
}

QString LayoutReader::transponderText(const ChartRowCells& cells) const
{
    if (m_layout.transponderText.size() == 1 && m_layout.transponderText.first().field >= 0)
        return FlattenLines(fieldText(m_transponder, cells, m_layout.transponderText.first().field));
    QString text;
    for (const ChartLayout::TextPart& part : m_layout.transponderText) {
        if (part.field < 0)
            text += part.literal;
        else
            text += fieldText(m_transponder, cells, part.field);
    }
    return FlattenLines(text);
}

QStringView LayoutReader::channelField(const ChartRowCells& cells, int field) const
{
    return fieldText(m_channel, cells, field);
}

} // namespace veltro
