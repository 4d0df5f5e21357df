#pragma once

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

// The cells of one chart row: its cells as written, or its places on the table grid. Both
// readings of a page, quick and through the element tree, give their rows in one form.
class ChartRowCells
{
public:
    ChartRowCells(const QuickRows& rows, qsizetype row) : m_rows(&rows), m_row(row) {}
    ChartRowCells(const QuickRows& rows, qsizetype row, const GridCell* grid, int width, int kept)
        : m_rows(&rows), m_row(row), m_grid(grid), m_gridWidth(width), m_gridKept(kept)
    {}

    qsizetype size() const { return m_grid ? m_gridWidth : m_rows->cellCount(m_row); }
    // Valid while the page is. Cells 0 to 31 are read; the quick reading gives the texts of the
    // cells asked for only.
    QStringView text(int cell) const;
    // The cell's class attribute as written, references resolved; empty without one. Valid
    // as text() is.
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
    int ownCellCount() const { return m_rows->cellCount(m_row); }

private:
    // Where a cell stands among the page's rows.
    std::pair<qsizetype, int> place(int cell) const;

    const QuickRows* m_rows;
    qsizetype m_row = 0;
    const GridCell* m_grid = nullptr; // the row on the grid
    int m_gridWidth = 0;
    int m_gridKept = 0; // places of m_grid; the columns beyond are empty
};

// A downloaded page decoded and parsed, with its chart rows found: the costly part of reading a
// page, which needs nothing of the window and may run on any thread. A page of plain table
// markup is read quickly, without its element tree; any other goes through the full parse.
struct ChartPage
{
    // Every "tr", nested tables included, in document order: read quickly, or through the
    // element tree when the quick reading gave up (readQuickly tells which).
    QuickRows rows;
    bool readQuickly = false;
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

    qsizetype rowCount() const { return rows.count(); }
    ChartRowCells row(qsizetype index) const { return ChartRowCells(rows, index); }
    ChartRowCells gridRow(qsizetype index) const;
    bool hasGrid() const { return !gridFirst.empty() || rowCount() == 0; }

    // The ordinal of the row's innermost table among the page's tables in document order: rows
    // of one table belong together. -1 for none.
    int tableOf(qsizetype row) const { return rows.tableOf(row); }

    // Only the cells of `cells` are sure to be read quickly; the full parse gives every cell.
    static ChartPage parse(QByteArrayView pageBytes, const CellsToRead& cells, const PageDecoding& decoding = {});
    // The full parse alone, for pages the quick reading gives up on and for comparing with it.
    static ChartPage parseFully(QByteArrayView pageBytes, const CellsToRead& cells = {},
                                const PageDecoding& decoding = {});

private:
    // Finds the page's encoding, once: every decoding of it goes by what is found here.
    void decodeAs(QByteArrayView pageBytes, const PageDecoding& pageDecoding);
    void takeQuickRows(QuickRows quick);
    void parseTree(QByteArray utf8);
    void layOnGrid();
};

} // namespace veltro
