// The quick reading of a chart page must give what the full parse gives, or give up: for every
// page it reads, the rows, their sizes and tables, which cells are <th>, and the text and class
// of every cell read are compared with the element tree's, both for the cells the chart parser
// reads and for every cell, as a layout that finds its columns by a header row reads them; and
// so is the table the chart parser makes of them (cells, pictures, order). Every reading lays
// the rows on the table grid too (rowspan, colspan): the places of each row, which of them begin
// in it, their texts, links, images and type must be the full parse's.
#include "fakes/FakeLanguageChoice.h"
#include "scan/ChartParser.h"
#include "table/ChannelTableModel.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;
using namespace veltro;

namespace {

[[noreturn]] void differ(const char* what, qsizetype row, int cell)
{
    std::fprintf(stderr, "quick reading differs from the full parse: %s (row %lld, cell %d)\n", what,
                 static_cast<long long>(row), cell);
    std::abort();
}

QList<ChannelRow> channelTableOf(ChartPage page, const LanguageChoice& languages)
{
    ChannelTableModel table;
    ChartParser parser(table, languages);
    parser.beginPage(chooseLayout(std::move(page), *parser.layouts()));
    while (parser.parseRows(1024)) {
    }
    QList<ChannelRow> rows;
    for (int row = 0; row < table.rowCount(); ++row)
        rows.append(table.row(row));
    return rows;
}

// Markup pieces: an input that starts with a zero byte is read as a list of them, one a byte,
// so that the fuzzer shuffles tags rather than letters, which it seldom makes into a table.
// An odd second byte puts the UTF-8 mark before them: a page without it is read as
// Windows-1251, straight from its bytes, and one with it as UTF-8, and both readings must hold.
constexpr const char* Pieces[] = {
    "<table>", "</table>", "<tr>", "</tr>", "<td>", "</td>", "<th>", "</th>", "<tbody>", "</tbody>", "<thead>",
    "</thead>", "<b>", "</b>", "<i>", "</i>", "<a href=x>", "</a>", "<span>", "</span>", "<p>", "</p>", "<div>",
    "</div>", "<br>", "<img src=x>", "<script>x<y</script>", "<style>td{}</style>", "<title>t</title>", "<!-- c -->",
    "<!DOCTYPE html>", "<html>", "<head>", "</head>", "<body>", "</body>", "</html>", "<meta charset=utf-8>",
    "<td hidden>", "<td nowrap>", "&amp;", "&nbsp;", "&#1088;", "&#x73;", "&", "<", " ", "\n", "\t", "\r\n", "rus",
    "eng", "FTA", "R", "Tp 1", "\xd0\x98", "\xc2\x98", "\x01", "<font>", "</font>", "<u>", "</u>",
    // One table per transponder, and the markup around it.
    "<table class=tp><tr><td>19.2&deg;E<td>Sat<td>10714<td>H<td>3<td>Europe<td>DVB-S2"
    "<td>8PSK<td>22000 5/6<td>52 Mbps<td>1<td>1003<td><a href=/t><img src=t></a></table>",
    "<tr><th><th><th>Name<th>Country<th>Category<th>Packages<th>Encryption<th>SID<th>VPID"
    "<th>Audio<th>PMT<th>PCR<th>TXT<th>Updated</tr>",
    "<td class=v></td><td><img src=tv.gif></td>", "<td class=\"feed x\">", "<td CLASS=r class=d>",
    "<td class='a&amp;b'>", "<td class>", "<tr onmouseover=\"m(this)\">", "<a href=/c title=\"A &amp; B\">",
    "<font color=red>", "<span class=d>", "<img src=x alt=''>", "<script>if (a<b) s = '</td>';</script>", "<!---->",
    "<!-->", "&eacute;", "&copy;", "&copy", "&notin;", "&not", "&#39;", "&ndash;", "&laquo;", "&R", "&AMP;",
    "&eacutex;", "<h1>", "</h1>", "<h2>", "</h2>", "<center>", "</center>", "<ul>", "</ul>", "<li>", "</li>", "<hr>",
    "Clear", "5401 <a href=/l>eng</a><br>5402 <a>rus</a>",
    // The grid: cells spanning rows and columns, as the third layout's pages have them.
    "<td rowspan=2>", "<td rowspan=3>", "<td rowspan=0>", "<td colspan=2>", "<td colspan=720>", "<td rowspan=\"+2\">",
    "<td colspan=x>", "<td rowspan=2 colspan=2>", "<th rowspan=2>", "<td rowspan=&#50;>",
    "<tr><td rowspan=3>11766&nbsp;H<td><b><a href=/tv/1>One</a></b><td>x<td>&nbsp;101&nbsp;Rus",
    "<tr><td><a href=\"/radio/2?a=1&amp;b=2\">Two</a><td>y<td>102 Eng", "<img src=/f.gif alt=Free>",
    "<i>provider</i>", "<strong>s</strong>", "<em>e</em>"};

constexpr CellsToRead makeEveryCell()
{
    CellsToRead cells;
    cells.add(-1, ~0u);
    cells.grid = true;
    cells.markup = true;
    return cells;
}

void compareGrid(const ChartPage& quick, const ChartPage& full)
{
    if (!quick.readQuickly || !quick.hasGrid() || !full.hasGrid())
        return;
    for (qsizetype r = 0; r < quick.rowCount(); ++r) {
        const ChartRowCells quickCells = quick.gridRow(r);
        const ChartRowCells fullCells = full.gridRow(r);
        if (quickCells.size() != fullCells.size())
            differ("grid width", r, -1);
        if (quickCells.ownCellCount() != fullCells.ownCellCount())
            differ("cells of the grid row's own", r, -1);
        for (int cell = 0; cell < quickCells.size() && cell < 32; ++cell) {
            if (quickCells.ownsCell(cell) != fullCells.ownsCell(cell) ||
                quickCells.isSpannedInto(cell) != fullCells.isSpannedInto(cell))
                differ("grid place", r, cell);
            for (const CellRead read : {CellRead::Text, CellRead::Class, CellRead::Link, CellRead::Image, CellRead::Alt,
                                        CellRead::Bold, CellRead::Italic}) {
                if (quickCells.read(cell, read) != fullCells.read(cell, read))
                    differ("grid cell", r, cell);
            }
        }
    }
}

constexpr CellsToRead EveryCell = makeEveryCell();

void compareRows(const ChartPage& quick, const ChartPage& full, const CellsToRead& cells)
{
    if (!quick.readQuickly)
        return;
    if (quick.rowCount() != full.rowCount())
        differ("number of rows", quick.rowCount(), -1);
    for (qsizetype r = 0; r < quick.rowCount(); ++r) {
        const ChartRowCells quickCells = quick.row(r);
        const ChartRowCells fullCells = full.row(r);
        if (quickCells.size() != fullCells.size())
            differ("number of cells", r, -1);
        if (quick.tableOf(r) != full.tableOf(r))
            differ("table", r, -1);
        const std::uint32_t read = cells.ofRow(int(quickCells.size()));
        for (int cell = 0; cell < quickCells.size() && cell < 32; ++cell) {
            if (quickCells.isHeaderCell(cell) != fullCells.isHeaderCell(cell))
                differ("header cell", r, cell);
            if (!(read & (1u << cell)))
                continue;
            if (quickCells.text(cell) != fullCells.text(cell))
                differ("cell text", r, cell);
            if (quickCells.cellClass(cell) != fullCells.cellClass(cell))
                differ("cell class", r, cell);
        }
    }
}

QByteArray pageOfPieces(const std::uint8_t* data, std::size_t size)
{
    QByteArray page;
    if (size > 1 && data[1] % 2 != 0)
        page += "\xEF\xBB\xBF";
    constexpr std::size_t count = sizeof(Pieces) / sizeof(Pieces[0]);
    for (std::size_t i = 2; i < size; ++i)
        page += Pieces[data[i] % count];
    return page;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const bool ofPieces = size > 0 && data[0] == 0;
    const QByteArray pieces = ofPieces ? pageOfPieces(data, size) : QByteArray();
    const QByteArrayView bytes = ofPieces ? QByteArrayView(pieces) : QByteArrayView(data, qsizetype(size));
    ChartPage quick = ChartPage::parse(bytes, ChartParser::cellsToRead());
    const ChartPage everyCell = ChartPage::parse(bytes, EveryCell);
    if (!quick.readQuickly && !everyCell.readQuickly)
        return 0;
    ChartPage full = ChartPage::parseFully(bytes, EveryCell);
    compareRows(everyCell, full, EveryCell);
    compareGrid(everyCell, full);
    if (!quick.readQuickly)
        return 0;
    compareRows(quick, full, ChartParser::cellsToRead());

    test::FakeLanguageChoice languages;
    languages.rus = true;
    languages.other = true;
    languages.code = u"eng"_s;
    const QList<ChannelRow> quickTable = channelTableOf(std::move(quick), languages);
    const QList<ChannelRow> fullTable = channelTableOf(std::move(full), languages);
    if (quickTable.size() != fullTable.size())
        differ("number of table rows", quickTable.size(), -1);
    for (qsizetype r = 0; r < quickTable.size(); ++r) {
        if (quickTable[r].cells != fullTable[r].cells || quickTable[r].pictures != fullTable[r].pictures ||
            quickTable[r].mark != fullTable[r].mark)
            differ("table row", r, -1);
    }
    return 0;
}
