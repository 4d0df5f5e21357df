#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

namespace veltro {

// How many rows and columns of the table grid a cell takes.
struct CellSpan
{
    int rows = 1; // 0: to the end of its table
    int columns = 1;
};

// The value of a rowspan or colspan attribute as the table model reads it: digits after white
// space and a '+'; colspan 1 to 1000 (1 for none, 0 or a value that is no number), rowspan 0 to
// 65534 (1 for none or a value that is no number).
int spanValue(QByteArrayView value, bool rows);

// Which cells of a table row are read: bit i for cell i (cells 0 to 31), by the row's number of
// cells, so that a reader of several layouts can ask for the cells each one needs.
struct CellsToRead
{
    static constexpr int SizeBuckets = 33;           // rows of 0 to 31 cells; the last: 32 or more
    std::array<std::uint32_t, SizeBuckets> bySize{}; // the cells read of a row of that size
    std::uint32_t any = 0;                           // every cell some row size reads
    bool grid = false;    // the rows are laid on the table grid: rowspan and colspan are wanted
    bool markup = false;  // links, images and type of the cells read are wanted

    constexpr std::uint32_t ofRow(int cellCount) const
    {
        return bySize[std::size_t(cellCount < 0 ? 0 : cellCount < SizeBuckets ? cellCount : SizeBuckets - 1)];
    }
    // cellCount < 0: rows of every size; 32 or more: the rows of 32 cells or more.
    constexpr void add(int cellCount, std::uint32_t cells)
    {
        if (cellCount < 0) {
            for (std::uint32_t& read : bySize)
                read |= cells;
        } else {
            bySize[std::size_t(cellCount < SizeBuckets ? cellCount : SizeBuckets - 1)] |= cells;
        }
        any |= cells;
    }
};

// Every table row of a page in document order, nested tables included, with its number of
// cells, its table, which cells are <th>, and the rendered text and class attribute of the cells
// read: what HtmlDocument's "tr" elements, their children, innerText and attributes give for the
// same page.
class QuickRows
{
public:
    qsizetype count() const { return qsizetype(m_rows.size()); }
    int cellCount(qsizetype row) const { return m_rows[std::size_t(row)].cells; }
    // The empty text for a cell that is not read. Valid while the rows are.
    QStringView cellText(qsizetype row, int cell) const { return spanOf(m_texts, row, cell, false); }
    // The cell's class attribute, references resolved; empty without one, and for a cell that
    // is not read. Valid while the rows are.
    QStringView cellClass(qsizetype row, int cell) const { return spanOf(m_classes, row, cell, true); }
    // The cell is a <th> (cells 0 to 31).
    bool isHeaderCell(qsizetype row, int cell) const
    {
        return cell >= 0 && cell < 32 && (m_rows[std::size_t(row)].headerCells >> cell & 1u) != 0;
    }
    // The ordinal of the row's innermost <table> among the page's tables, in the order of their
    // start tags; -1 for none.
    int tableOf(qsizetype row) const { return m_rows[std::size_t(row)].table; }
    // The rowspan and colspan of a cell as the table model reads them (1 and 1 without), when the
    // spans were asked for (CellsToRead::grid).
    CellSpan cellSpan(qsizetype row, int cell) const;
    // Of a cell read, when markup was asked for (CellsToRead::markup): the target of its first
    // link, the source or alternative text of its first image (empty for none), and whether some
    // of it is in bold or italic type.
    enum class Mark : std::uint8_t { Link, Image, Alt };
    QStringView cellMark(qsizetype row, int cell, Mark mark) const;
    bool hasBold(qsizetype row, int cell) const { return cell >= 0 && cell < 32 && (m_rows[std::size_t(row)].boldCells >> cell & 1u); }
    bool hasItalic(qsizetype row, int cell) const
    {
        return cell >= 0 && cell < 32 && (m_rows[std::size_t(row)].italicCells >> cell & 1u);
    }

private:
    friend class QuickRowReader;
    friend class TreeRowReader;
    // Places are 32-bit, half the memory of a large page's rows: pages of a gigabyte or more
    // are not read quickly.
    struct Row
    {
        std::int32_t cells = 0;
        std::int32_t firstText = -1;  // none when no cell of the row is read
        std::int32_t firstClass = -1; // none when no cell read has a class
        std::int32_t table = -1;
        std::uint32_t headerCells = 0;
        std::uint32_t spanCells = 0; // cells with a rowspan or colspan other than 1
        std::uint32_t boldCells = 0;
        std::uint32_t italicCells = 0;
    };
    static quint64 keyOf(qsizetype row, int cell, int kind = 0)
    {
        return (quint64(row) << 8 | quint64(cell)) << 2 | quint64(kind);
    }
    // Where a cell read stands among the texts (and classes) of its row.
    int slotOf(int cell) const { return m_slots[std::size_t(cell)]; }
    void setCellsRead(std::uint32_t any)
    {
        m_any = any;
        // Counted once: without a popcount instruction in the target, each count is a call.
        for (int cell = 0; cell < 32; ++cell)
            m_slots[std::size_t(cell)] = std::uint8_t(std::popcount(any & ((1u << cell) - 1)));
    }

    struct Span
    {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    QStringView spanOf(const std::vector<Span>& spans, qsizetype row, int cell, bool classes) const;
    std::vector<Row> m_rows;
    // The cells of `any` of each row, in cell order, as places in one text: a page has a few
    // texts for every channel, and one allocation apiece would cost more than reading them.
    std::vector<Span> m_texts;
    std::vector<Span> m_classes; // as m_texts, for the rows with a class among their cells read
    QString m_characters;
    QHash<quint64, CellSpan> m_spans; // of the cells of spanCells
    QHash<quint64, Span> m_marks;     // by keyOf(row, cell, Mark)
    std::uint32_t m_any = 0;
    std::array<std::uint8_t, 32> m_slots{};
};

// Reads the rows of a page (UTF-8) without building its element tree: the tags are read where
// they stand and the cells' text is rendered on the way. Only plain table markup is read: at
// the first construct whose parse or rendering it does not follow exactly (misnested or
// unclosed inline elements, content a browser moves out of a table, elements it does not know,
// a named reference it does not know or one without its ';', a class attribute of a cell read
// with a reference in it, a NUL, a cell read that holds a table...) it gives up, and the page is
// to go through HtmlDocument.
std::optional<QuickRows> readRowsQuickly(QByteArrayView utf8, const CellsToRead& cellsToRead);
// The same for a page in a single-byte code whose lower half is ASCII, with the character of
// each byte: the rows and texts of the page turned into UTF-8 first, without turning it.
std::optional<QuickRows> readRowsQuickly(QByteArrayView page, const CellsToRead& cellsToRead,
                                         const std::array<char16_t, 256>& singleByteCode);

} // namespace veltro
