/*
 * Finds a page's encoding, reads its table rows quickly or through the element tree, and on
 * request lays them on a grid with colspan and rowspan worked out. The order is fixed: the
 * encoding steers the decoding, the decoding yields the rows, and the grid is built from the rows.
 * ChartRowCells is a view of one row that turns a cell number into a place among the page's rows,
 * so its readers use the same calls with or without a grid. It points into the page's own rows and
 * grid.
 */
#include "scan/ChartPage.h"

#include "platform/html/HtmlDocument.h"
#include "platform/html/TreeRows.h"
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

} // namespace

// Without a grid the number passes through unchecked. On the grid, a column with nothing in it
// gives row -1, which the callers test before they touch the rows.
std::pair<qsizetype, int> ChartRowCells::place(int cell) const
{
    if (!m_grid)
        return {m_row, cell};
    // The bound is the places stored for this row, not the width: a short row stores fewer than
    // its table's columns, and an index past them would land in the next row's places.
    if (cell < 0 || cell >= m_gridKept || m_grid[cell].row < 0)
        return {-1, -1};
    return {m_grid[cell].row, m_grid[cell].cell};
}

QStringView ChartRowCells::text(int cell) const
{
    const auto [row, at] = place(cell);
    return row < 0 ? QStringView() : m_rows->cellText(row, at);
}

QStringView ChartRowCells::cellClass(int cell) const
{
    const auto [row, at] = place(cell);
    return row < 0 ? QStringView() : m_rows->cellClass(row, at);
}

bool ChartRowCells::isHeaderCell(int cell) const
{
    const auto [row, at] = place(cell);
    return row >= 0 && m_rows->isHeaderCell(row, at);
}

// A cell with a colspan of 3 owns all three columns in its own row; only the rows its rowspan
// reaches below count as spanned into.
bool ChartRowCells::ownsCell(int cell) const
{
    if (m_grid)
        return cell >= 0 && cell < m_gridKept && m_grid[cell].row >= 0 && m_grid[cell].ownRow;
    return cell >= 0 && cell < m_rows->cellCount(m_row);
}

// An empty place is neither owned nor spanned into, so this is not the opposite of ownsCell().
bool ChartRowCells::isSpannedInto(int cell) const
{
    return m_grid && cell >= 0 && cell < m_gridKept && m_grid[cell].row >= 0 && !m_grid[cell].ownRow;
}

QStringView ChartRowCells::read(int cell, CellRead read) const
{
    const auto [row, at] = place(cell);
    if (row < 0)
        return {};
    switch (read) {
    case CellRead::Text:
        return m_rows->cellText(row, at);
    case CellRead::Class:
        return m_rows->cellClass(row, at);
    case CellRead::Link:
        return m_rows->cellMark(row, at, QuickRows::Mark::Link);
    case CellRead::Image:
        return m_rows->cellMark(row, at, QuickRows::Mark::Image);
    case CellRead::Alt:
        return m_rows->cellMark(row, at, QuickRows::Mark::Alt);
    case CellRead::Bold:
        return m_rows->hasBold(row, at) ? m_rows->cellText(row, at) : QStringView();
    case CellRead::Italic:
        return m_rows->hasItalic(row, at) ? m_rows->cellText(row, at) : QStringView();
    }
    return {};
}

// Needs layOnGrid() to have run. gridFirst has one entry more than there are rows, so the last row
// finds its end too.
ChartRowCells ChartPage::gridRow(qsizetype index) const
{
    const auto at = std::size_t(index);
    const int width = gridWidth[at];
    const int kept = int(gridFirst[at + 1] - gridFirst[at]);
    return ChartRowCells(rows, index, grid.data() + gridFirst[at], width, kept);
}

// For example, a first row of A with rowspan 2 and B leaves one row pending in column 0; a second
// row holding only C then gets A in column 0, not its own, and C in column 1.
void ChartPage::layOnGrid()
{
    // Per table: what each column still has spanned into the rows below.
    struct Pending
    {
        GridCell cell;
        int rowsLeft = 0;
    };
    // Spans are kept per table because a nested table's rows come between those of the table
    // around it and must not use up its spans.
    std::vector<std::vector<Pending>> tables;
    std::vector<int> tableWidths;
    gridFirst.assign(std::size_t(rowCount()) + 1, 0);
    std::vector<GridCell> line;
    for (qsizetype row = 0; row < rowCount(); ++row) {
        const int table = tableOf(row) + 1; // 0: rows outside any table
        if (std::size_t(table) >= tables.size()) {
            tables.resize(std::size_t(table) + 1);
            tableWidths.resize(std::size_t(table) + 1);
        }
        std::vector<Pending>& pending = tables[std::size_t(table)];
        const int cellCount = rows.cellCount(row);
        line.clear();
        int column = 0;
        const auto place = [&](int at, const GridCell& cell) {
            if (at >= KeptColumns)
                return;
            // Columns skipped on the way are filled with empty places, row -1.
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
            const CellSpan span = rows.cellSpan(row, cell);
            const GridCell own{std::int32_t(row), cell, true};
            for (int k = 0; k < span.columns; ++k) {
                const int at = column + k;
                place(at, own);
                if (span.rows != 1 && at < KeptColumns) {
                    if (std::size_t(at) >= pending.size())
                        pending.resize(std::size_t(at) + 1);
                    // A rowspan of 3 leaves 2 rows to fill below this one.
                    pending[std::size_t(at)] = {own, span.rows == 0 ? ToTheEnd : span.rows - 1};
                } else if (std::size_t(at) < pending.size()) {
                    // takeSpanned() looks only at a cell's first column, so a wide cell can run
                    // over a column still spanned from above. It takes that place and ends the
                    // span, or the older cell would come back in the next row.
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
        // The column goes on counting past the kept ones: a single cell with a colspan of 100
        // stores 64 places and gives a width of 100.
        const int width = std::max(column, int(line.size()));
        tableWidths[std::size_t(table)] = std::max(tableWidths[std::size_t(table)], width);
        grid.insert(grid.end(), line.begin(), line.end());
        gridFirst[std::size_t(row) + 1] = std::int32_t(grid.size());
    }
    // Every row of a table has the table's columns.
    gridWidth.resize(std::size_t(rowCount()));
    // A second pass, since a later row may turn out to be the table's widest.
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
    // ChartParser hands such names to cp1251::redecodeAsUtf8, so they are read by that code page's
    // table. Without a table for single bytes, the page goes through UTF-8.
    const std::array<char16_t, 256>* singleByte =
        page.redecodeNames ? &cp1251::unicodeTable() : singleByteTable(decoding);
    if (singleByte) {
        // Read as it is: turning the whole page into UTF-8 costs more than reading it.
        std::optional<QuickRows> quick = readRowsQuickly(pageBytes, cells, *singleByte);
        if (quick)
            page.takeQuickRows(std::move(*quick));
        else
            page.parseTree(pageToUtf8(pageBytes, decoding, page.encoding));
    } else {
        // Kept in a variable so that the full parse can take it over when the quick reading gives
        // up, without decoding twice.
        QByteArray utf8 = pageToUtf8(pageBytes, decoding, page.encoding);
        std::optional<QuickRows> quick = readRowsQuickly(utf8, cells);
        if (quick)
            page.takeQuickRows(std::move(*quick));
        else
            page.parseTree(std::move(utf8));
    }
    if (cells.grid)
        page.layOnGrid();
    return page;
}

// Of the cells asked for, only the wish for a grid matters here.
ChartPage ChartPage::parseFully(QByteArrayView pageBytes, const CellsToRead& cells, const PageDecoding& decoding)
{
    ChartPage page;
    page.decodeAs(pageBytes, decoding);
    page.parseTree(pageToUtf8(pageBytes, decoding, page.encoding));
    if (cells.grid)
        page.layOnGrid();
    return page;
}

void ChartPage::takeQuickRows(QuickRows quick)
{
    rows = std::move(quick);
    readQuickly = true;
}

void ChartPage::parseTree(QByteArray utf8)
{
    rows = rowsOfDocument(HtmlDocument::parse(std::move(utf8)));
    readQuickly = false;
}

} // namespace veltro
