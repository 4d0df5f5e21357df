#include "scan/ChartPage.h"

#include "scan/PageText.h"
#include "text/Windows1251.h"

#include <QHash>

#include <algorithm>

namespace veltro {

namespace {

// Columns beyond these are counted but not kept: a description reads cells 0 to 31, and a
// colspan of a thousand must not make every row a thousand places long.
constexpr int KeptColumns = 64;

// A rowspan of 0 reaches to the end of its table.
constexpr int ToTheEnd = 1 << 30;

bool isCell(const HtmlElement& element)
{
    const QString tag = element.tagName();
    return tag == u"td" || tag == u"th";
}

// The first element below `element` with the tag (and the attribute, when one is named).
HtmlElement firstBelow(const HtmlElement& element, QStringView tag, QStringView attribute = {})
{
    for (const HtmlElement& child : element.children()) {
        if (child.tagName() == tag && (attribute.isEmpty() || !child.attribute(attribute).isNull()))
            return child;
        if (const HtmlElement found = firstBelow(child, tag, attribute); !found.isNull())
            return found;
    }
    return {};
}

bool hasBelow(const HtmlElement& element, QStringView tag, QStringView alsoTag)
{
    return !firstBelow(element, tag).isNull() || !firstBelow(element, alsoTag).isNull();
}

} // namespace

QStringView ChartRowCells::text(int cell) const
{
    if (m_quick) {
        const auto [row, at] = quickCell(cell);
        return row < 0 ? QStringView() : m_quick->cellText(row, at);
    }
    if (cell < 0 || cell >= m_cells.size() || m_cells.at(cell).isNull())
        return {};
    if (m_rendered.isEmpty())
        m_rendered.resize(m_cells.size());
    QString& rendered = m_rendered[cell];
    if (rendered.isNull())
        rendered = m_cells.at(cell).innerText();
    return rendered;
}

QStringView ChartRowCells::cellClass(int cell) const
{
    if (m_quick) {
        const auto [row, at] = quickCell(cell);
        return row < 0 ? QStringView() : m_quick->cellClass(row, at);
    }
    if (cell < 0 || cell >= m_cells.size() || m_cells.at(cell).isNull())
        return {};
    if (m_classes.isEmpty())
        m_classes.resize(m_cells.size());
    QString& value = m_classes[cell];
    if (value.isNull())
        value = m_cells.at(cell).attribute(u"class");
    return value;
}

bool ChartRowCells::isHeaderCell(int cell) const
{
    if (m_quick) {
        const auto [row, at] = quickCell(cell);
        return row >= 0 && m_quick->isHeaderCell(row, at);
    }
    return cell >= 0 && cell < m_cells.size() && !m_cells.at(cell).isNull() && m_cells.at(cell).tagName() == u"th";
}

bool ChartRowCells::ownsCell(int cell) const
{
    if (m_grid)
        return cell >= 0 && cell < m_gridKept && m_grid[cell].row >= 0 && m_grid[cell].ownRow;
    if (cell < 0 || cell >= m_cells.size() || m_cells.at(cell).isNull())
        return false;
    return cell >= 32 || !(m_spannedInto >> cell & 1u);
}

bool ChartRowCells::isSpannedInto(int cell) const
{
    if (m_grid)
        return cell >= 0 && cell < m_gridKept && m_grid[cell].row >= 0 && !m_grid[cell].ownRow;
    return cell >= 0 && cell < 32 && cell < m_cells.size() && (m_spannedInto >> cell & 1u);
}

int ChartRowCells::ownCellCount() const
{
    if (m_quick)
        return m_quick->cellCount(m_row);
    return m_ownCount >= 0 ? m_ownCount : int(m_cells.size());
}

std::pair<qsizetype, int> ChartRowCells::quickCell(int cell) const
{
    if (!m_grid)
        return {m_row, cell};
    if (cell < 0 || cell >= m_gridKept || m_grid[cell].row < 0)
        return {-1, -1};
    return {m_grid[cell].row, m_grid[cell].cell};
}

QStringView ChartRowCells::read(int cell, CellRead read) const
{
    switch (read) {
    case CellRead::Text:
        return text(cell);
    case CellRead::Class:
        return cellClass(cell);
    case CellRead::Link:
    case CellRead::Image:
    case CellRead::Alt:
        return markOf(cell, read);
    case CellRead::Bold:
    case CellRead::Italic:
        break;
    }
    bool marked = false;
    if (m_quick) {
        const auto [row, at] = quickCell(cell);
        marked = row >= 0 && (read == CellRead::Bold ? m_quick->hasBold(row, at) : m_quick->hasItalic(row, at));
    } else if (cell >= 0 && cell < m_cells.size() && !m_cells.at(cell).isNull()) {
        marked = read == CellRead::Bold ? hasBelow(m_cells.at(cell), u"b", u"strong")
                                        : hasBelow(m_cells.at(cell), u"i", u"em");
    }
    return marked ? text(cell) : QStringView();
}

QStringView ChartRowCells::markOf(int cell, CellRead read) const
{
    const int mark = read == CellRead::Link ? 0 : read == CellRead::Image ? 1 : 2;
    if (m_quick) {
        const auto [row, at] = quickCell(cell);
        return row < 0 ? QStringView() : m_quick->cellMark(row, at, QuickRows::Mark(mark));
    }
    if (cell < 0 || cell >= m_cells.size() || m_cells.at(cell).isNull())
        return {};
    if (m_marks.isEmpty())
        m_marks.resize(m_cells.size() * 3);
    QString& value = m_marks[cell * 3 + mark];
    if (value.isNull()) {
        const HtmlElement& element = m_cells.at(cell);
        const HtmlElement found =
            read == CellRead::Link ? firstBelow(element, u"a", u"href") : firstBelow(element, u"img");
        const QString attribute = found.isNull() ? QString()
                                                 : found.attribute(read == CellRead::Link    ? u"href"
                                                                   : read == CellRead::Image ? u"src"
                                                                                             : u"alt");
        value = attribute.isNull() ? QStringLiteral("") : attribute;
    }
    return value;
}

ChartRowCells ChartPage::gridRow(qsizetype index) const
{
    const auto at = std::size_t(index);
    const int width = gridWidth[at];
    const int kept = int(gridFirst[at + 1] - gridFirst[at]);
    const GridCell* places = grid.data() + gridFirst[at];
    if (quickRows)
        return ChartRowCells(*quickRows, index, places, width, kept);
    QList<HtmlElement> cells(std::min(width, KeptColumns));
    std::uint32_t spannedInto = 0;
    QHash<qsizetype, QList<HtmlElement>> rowCells;
    for (int column = 0; column < kept; ++column) {
        const GridCell& place = places[column];
        if (place.row < 0)
            continue;
        auto it = rowCells.find(place.row);
        if (it == rowCells.end()) {
            QList<HtmlElement> own;
            for (const HtmlElement& child : rows.at(place.row).children()) {
                if (isCell(child))
                    own.append(child);
            }
            it = rowCells.insert(place.row, own);
        }
        cells[column] = it->value(place.cell);
        if (!place.ownRow && column < 32)
            spannedInto |= 1u << column;
    }
    int ownCount = 0;
    for (const HtmlElement& child : rows.at(index).children())
        ownCount += isCell(child) ? 1 : 0;
    return ChartRowCells(std::move(cells), spannedInto, ownCount, width);
}

CellSpan ChartPage::spanOf(qsizetype row, int cell) const
{
    if (quickRows)
        return quickRows->cellSpan(row, cell);
    return {};
}

void ChartPage::layOnGrid()
{
    // Per table: what each column still has spanned into the rows below.
    struct Pending
    {
        GridCell cell;
        int rowsLeft = 0;
    };
    std::vector<std::vector<Pending>> tables;
    std::vector<int> tableWidths;
    gridFirst.assign(std::size_t(rowCount()) + 1, 0);
    std::vector<GridCell> line;
    QList<HtmlElement> elements;
    for (qsizetype row = 0; row < rowCount(); ++row) {
        const int table = tableOf(row) + 1; // 0: rows outside any table
        if (std::size_t(table) >= tables.size()) {
            tables.resize(std::size_t(table) + 1);
            tableWidths.resize(std::size_t(table) + 1);
        }
        std::vector<Pending>& pending = tables[std::size_t(table)];
        int cellCount = 0;
        if (quickRows) {
            cellCount = quickRows->cellCount(row);
        } else {
            elements.clear();
            for (const HtmlElement& child : rows.at(row).children()) {
                if (isCell(child))
                    elements.append(child);
            }
            cellCount = int(elements.size());
        }
        line.clear();
        int column = 0;
        const auto place = [&](int at, const GridCell& cell) {
            if (at >= KeptColumns)
                return;
            if (std::size_t(at) >= line.size())
                line.resize(std::size_t(at) + 1);
            line[std::size_t(at)] = cell;
        };
        const auto takeSpanned = [&] {
            while (std::size_t(column) < pending.size() && pending[std::size_t(column)].rowsLeft > 0) {
                Pending& spanned = pending[std::size_t(column)];
                GridCell cell = spanned.cell;
                cell.ownRow = false;
                place(column, cell);
                --spanned.rowsLeft;
                ++column;
            }
        };
        for (int cell = 0; cell < cellCount; ++cell) {
            takeSpanned();
            CellSpan span;
            if (quickRows) {
                span = spanOf(row, cell);
            } else {
                const HtmlElement& element = elements.at(cell);
                if (const QString rowspan = element.attribute(u"rowspan"); !rowspan.isNull())
                    span.rows = spanValue(rowspan.toUtf8(), true);
                if (const QString colspan = element.attribute(u"colspan"); !colspan.isNull())
                    span.columns = spanValue(colspan.toUtf8(), false);
            }
            const GridCell own{std::int32_t(row), cell, true};
            for (int k = 0; k < span.columns; ++k) {
                const int at = column + k;
                place(at, own);
                if (span.rows != 1 && at < KeptColumns) {
                    if (std::size_t(at) >= pending.size())
                        pending.resize(std::size_t(at) + 1);
                    pending[std::size_t(at)] = {own, span.rows == 0 ? ToTheEnd : span.rows - 1};
                } else if (std::size_t(at) < pending.size()) {
                    pending[std::size_t(at)].rowsLeft = 0;
                }
            }
            column += span.columns;
        }
        // Cells spanned into the row beyond its own last one.
        for (; std::size_t(column) < pending.size(); ++column) {
            Pending& spanned = pending[std::size_t(column)];
            if (spanned.rowsLeft <= 0)
                continue;
            GridCell cell = spanned.cell;
            cell.ownRow = false;
            place(column, cell);
            --spanned.rowsLeft;
        }
        const int width = std::max(column, int(line.size()));
        tableWidths[std::size_t(table)] = std::max(tableWidths[std::size_t(table)], width);
        grid.insert(grid.end(), line.begin(), line.end());
        gridFirst[std::size_t(row) + 1] = std::int32_t(grid.size());
    }
    // Every row of a table has the table's columns.
    gridWidth.resize(std::size_t(rowCount()));
    for (qsizetype row = 0; row < rowCount(); ++row)
        gridWidth[std::size_t(row)] = tableWidths[std::size_t(tableOf(row) + 1)];
}

void ChartPage::decodeAs(QByteArrayView pageBytes, const PageDecoding& pageDecoding)
{
    decoding = pageDecoding;
    encoding = detectPageEncoding(pageBytes);
    redecodeNames = decoding.redecodesNames() && encoding == PageEncoding::Windows1251;
}

ChartPage ChartPage::parse(QByteArrayView pageBytes, const CellsToRead& cells, const PageDecoding& decoding)
{
    ChartPage page;
    page.decodeAs(pageBytes, decoding);
    const std::array<char16_t, 256>* singleByte =
        page.redecodeNames ? &cp1251::unicodeTable() : singleByteTable(decoding);
    if (singleByte) {
        // Read as it is: turning the whole page into UTF-8 costs more than reading it.
        page.quickRows = readRowsQuickly(pageBytes, cells, *singleByte);
        if (!page.quickRows)
            page.parseTree(pageToUtf8(pageBytes, decoding, page.encoding));
    } else {
        QByteArray utf8 = pageToUtf8(pageBytes, decoding, page.encoding);
        page.quickRows = readRowsQuickly(utf8, cells);
        if (!page.quickRows)
            page.parseTree(std::move(utf8));
    }
    if (cells.grid)
        page.layOnGrid();
    return page;
}

ChartPage ChartPage::parseFully(QByteArrayView pageBytes, const CellsToRead& cells, const PageDecoding& decoding)
{
    ChartPage page;
    page.decodeAs(pageBytes, decoding);
    page.parseTree(pageToUtf8(pageBytes, decoding, page.encoding));
    if (cells.grid)
        page.layOnGrid();
    return page;
}

void ChartPage::parseTree(QByteArray utf8)
{
    document = HtmlDocument::parse(std::move(utf8));
    rows = document.elementsByTagName(u"tr");
    const QList<HtmlElement> tables = document.elementsByTagName(u"table");
    QHash<HtmlElement, int> tableOrdinals;
    tableOrdinals.reserve(tables.size());
    for (qsizetype t = 0; t < tables.size(); ++t)
        tableOrdinals.insert(tables[t], int(t));
    rowTables.reserve(rows.size());
    for (const HtmlElement& row : rows) {
        int ordinal = -1;
        for (HtmlElement up = row.parentElement(); !up.isNull(); up = up.parentElement()) {
            const auto it = tableOrdinals.constFind(up);
            if (it != tableOrdinals.constEnd()) {
                ordinal = *it;
                break;
            }
        }
        rowTables.append(ordinal);
    }
}

} // namespace veltro
