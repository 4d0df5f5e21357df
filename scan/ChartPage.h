#pragma once

#include "platform/html/HtmlDocument.h"
#include "platform/html/QuickRows.h"
#include "scan/ChartLayout.h"
#include "scan/PageText.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>
#include <utility>

namespace veltro {

// A place of the table grid: the row and cell of the page that stands in it (none: -1), and
// whether that cell begins in this row and column rather than being spanned into it.
struct GridCell
{
    std::int32_t row = -1;
    std::int32_t cell = -1;
    bool ownRow = true;
};

// The cells of one chart row, from either reading of the page: its child elements as written,
// or its places on the table grid.
class ChartRowCells
{
public:
    explicit ChartRowCells(QList<HtmlElement> cells, std::uint32_t spannedInto = 0, int ownCount = -1, int width = -1)
        : m_cells(std::move(cells)), m_spannedInto(spannedInto), m_ownCount(ownCount), m_width(width)
    {}
    ChartRowCells(const QuickRows& rows, qsizetype row) : m_quick(&rows), m_row(row) {}
    ChartRowCells(const QuickRows& rows, qsizetype row, const GridCell* grid, int width, int kept)
        : m_quick(&rows), m_row(row), m_grid(grid), m_gridWidth(width), m_gridKept(kept)
    {}

    qsizetype size() const
    {
        return m_grid ? m_gridWidth : m_quick ? m_quick->cellCount(m_row) : m_width >= 0 ? m_width : m_cells.size();
    }
    // Valid while this object and its page are: the quick reading's texts are only looked at,
    // the element tree's are rendered once and held here.
    QStringView text(int cell) const;
    // The cell's class attribute as written, references resolved; empty without one. Valid
    // as text() is. The quick reading holds it for the cells it reads only.
    QStringView cellClass(int cell) const;
    // A <th> rather than a <td>: a header row names the columns.
    bool isHeaderCell(int cell) const;
    // What a field reads of the cell; valid as text() is.
    QStringView read(int cell, CellRead read) const;
    // A cell begins in this row and column, rather than being spanned into it from a row above
    // (or there being none).
    bool ownsCell(int cell) const;
    // A cell of a row above spans into this row's column.
    bool isSpannedInto(int cell) const;
    // The cells that begin in the row, as written: on the grid, fewer than its columns.
    int ownCellCount() const;

private:
    // Where a cell stands among the quick reading's rows.
    std::pair<qsizetype, int> quickCell(int cell) const;
    QStringView markOf(int cell, CellRead read) const;

    QList<HtmlElement> m_cells;
    std::uint32_t m_spannedInto = 0; // of the element tree's grid row: cells that begin in a row above
    int m_ownCount = -1;             // of the element tree's grid row
    int m_width = -1;                // of the element tree's grid row: its places beyond those kept
    mutable QList<QString> m_marks;  // by cell and mark, of the element tree
    mutable QList<QString> m_rendered; // by cell, of the element tree
    mutable QList<QString> m_classes;  // by cell, of the element tree
    const QuickRows* m_quick = nullptr;
    qsizetype m_row = 0;
    const GridCell* m_grid = nullptr; // the quick reading's grid row
    int m_gridWidth = 0;
    int m_gridKept = 0; // places of m_grid; the columns beyond are empty
};

// A downloaded page decoded and parsed, with its chart rows found: the costly part of reading a
// page, which needs nothing of the window and may run on any thread. A page of plain table
// markup is read quickly, without its element tree; any other goes through the full parse.
struct ChartPage
{
    HtmlDocument document;
    QList<HtmlElement> rows;            // every "tr", nested tables included, in document order
    QList<int> rowTables;               // of each of rows: its table among the page's tables
    std::optional<QuickRows> quickRows; // the same rows, when the page was read quickly
    // The chart's names are UTF-8 bytes, which a page read as Windows-1251 shows garbled.
    // A page with a byte-order mark was decoded correctly and its names need no repair.
    bool redecodeNames = false;
    PageDecoding decoding;
    PageEncoding encoding = PageEncoding::Windows1251; // as the byte-order mark says, found once
    // The rows on the table grid, when they were asked for (CellsToRead::grid): the places of
    // row i are grid[gridFirst[i]] on, gridWidth[i] of them (the columns beyond the last that is
    // kept are left out of a very wide row).
    std::vector<GridCell> grid;
    std::vector<std::int32_t> gridFirst;
    std::vector<std::int32_t> gridWidth;

    qsizetype rowCount() const { return quickRows ? quickRows->count() : rows.size(); }
    ChartRowCells row(qsizetype index) const
    {
        return quickRows ? ChartRowCells(*quickRows, index) : ChartRowCells(rows.at(index).children());
    }
    ChartRowCells gridRow(qsizetype index) const;
    bool hasGrid() const { return !gridFirst.empty() || rowCount() == 0; }

    // The ordinal of the row's innermost table among the page's tables in document order: rows
    // of one table belong together. -1 for none.
    int tableOf(qsizetype row) const { return quickRows ? quickRows->tableOf(row) : rowTables.at(row); }

    // Only the cells of `cells` are sure to be read quickly; the full parse gives every cell.
    static ChartPage parse(QByteArrayView pageBytes, const CellsToRead& cells, const PageDecoding& decoding = {});
    // The full parse alone, for pages the quick reading gives up on and for comparing with it.
    static ChartPage parseFully(QByteArrayView pageBytes, const CellsToRead& cells = {},
                                const PageDecoding& decoding = {});

private:
    // Finds the page's encoding, once: every decoding of it goes by what is found here.
    void decodeAs(QByteArrayView pageBytes, const PageDecoding& pageDecoding);
    void parseTree(QByteArray utf8);
    void layOnGrid();
    CellSpan spanOf(qsizetype row, int cell) const;
};

} // namespace veltro
