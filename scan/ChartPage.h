#pragma once

#include "platform/html/HtmlDocument.h"
#include "platform/html/QuickRows.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

namespace veltro {

// The cells of one chart row, from either reading of the page.
class ChartRowCells
{
public:
    explicit ChartRowCells(QList<HtmlElement> cells) : m_cells(std::move(cells)) {}
    ChartRowCells(const QuickRows& rows, qsizetype row) : m_quick(&rows), m_row(row) {}

    qsizetype size() const { return m_quick ? m_quick->cellCount(m_row) : m_cells.size(); }
    // Valid while this object and its page are: the quick reading's texts are only looked at,
    // the element tree's are rendered once and held here.
    QStringView text(int cell) const;
    // The cell's class attribute as written, references resolved; empty without one. Valid
    // as text() is. The quick reading holds it for the cells it reads only.
    QStringView cellClass(int cell) const;
    // A <th> rather than a <td>: a header row names the columns.
    bool isHeaderCell(int cell) const;

private:
    QList<HtmlElement> m_cells;
    mutable QList<QString> m_rendered; // by cell, of the element tree
    mutable QList<QString> m_classes;  // by cell, of the element tree
    const QuickRows* m_quick = nullptr;
    qsizetype m_row = 0;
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

    qsizetype rowCount() const { return quickRows ? quickRows->count() : rows.size(); }
    ChartRowCells row(qsizetype index) const
    {
        return quickRows ? ChartRowCells(*quickRows, index) : ChartRowCells(rows.at(index).children());
    }
    // The ordinal of the row's innermost table among the page's tables in document order: rows
    // of one table belong together. -1 for none.
    int tableOf(qsizetype row) const { return quickRows ? quickRows->tableOf(row) : rowTables.at(row); }

    // Only the cells of `cells` are sure to be read quickly; the full parse gives every cell.
    static ChartPage parse(QByteArrayView pageBytes, const CellsToRead& cells);
    // The full parse alone, for pages the quick reading gives up on and for comparing with it.
    static ChartPage parseFully(QByteArrayView pageBytes);

private:
    void parseTree(QByteArray utf8);
};

} // namespace veltro
