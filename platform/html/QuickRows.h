#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

namespace veltro {

// Which cells of a table row are read: bit i for cell i (cells 0 to 31). ofRow tells it for a
// row of that many cells; any holds every cell that some row size reads.
struct CellsToRead
{
    std::uint32_t (*ofRow)(int cellCount) = nullptr;
    std::uint32_t any = 0;
};

// Every table row of a page in document order, nested tables included, with its number of
// cells and the rendered text of the cells read: what HtmlDocument's "tr" elements, their
// children and innerText give for the same page.
class QuickRows
{
public:
    qsizetype count() const { return qsizetype(m_rows.size()); }
    int cellCount(qsizetype row) const { return m_rows[std::size_t(row)].cells; }
    // The empty text for a cell that is not read. Valid while the rows are.
    QStringView cellText(qsizetype row, int cell) const;

private:
    friend class QuickRowReader;
    // Places are 32-bit, half the memory of a large page's rows: pages of a gigabyte or more
    // are not read quickly.
    struct Row
    {
        std::int32_t cells = 0;
        std::int32_t firstText = -1; // none when no cell of the row is read
    };
    // Where a cell read stands among the texts of its row.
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
    std::vector<Row> m_rows;
    // The cells of `any` of each row, in cell order, as places in one text: a page has a few
    // texts for every channel, and one allocation apiece would cost more than reading them.
    std::vector<Span> m_texts;
    QString m_characters;
    std::uint32_t m_any = 0;
    std::array<std::uint8_t, 32> m_slots{};
};

// Reads the rows of a page (UTF-8) without building its element tree: the tags are read where
// they stand and the cells' text is rendered on the way. Only plain table markup is read: at
// the first construct whose parse or rendering it does not follow exactly (misnested or
// unclosed inline elements, content a browser moves out of a table, elements it does not know,
// a character reference other than a few plain ones, a NUL, a cell read that holds a table...)
// it gives up, and the page is to go through HtmlDocument.
std::optional<QuickRows> readRowsQuickly(QByteArrayView utf8, CellsToRead cellsToRead);
// The same for a page in a single-byte code whose lower half is ASCII, with the character of
// each byte: the rows and texts of the page turned into UTF-8 first, without turning it.
std::optional<QuickRows> readRowsQuickly(QByteArrayView page, CellsToRead cellsToRead,
                                         const std::array<char16_t, 256>& singleByteCode);

} // namespace veltro
