// The quick reading of a chart page must give what the full parse gives, or give up: for every
// page it reads, the rows, their sizes and the text of every cell the chart parser reads are
// compared with the element tree's, and so is the table made of them (cells, pictures, order).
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

QList<ChannelRow> tableOf(ChartPage page, const LanguageChoice& languages)
{
    ChannelTableModel table;
    ChartParser parser(table, languages);
    parser.beginPage(std::move(page));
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
constexpr const char* Pieces[] = {"<table>",
                                  "</table>",
                                  "<tr>",
                                  "</tr>",
                                  "<td>",
                                  "</td>",
                                  "<th>",
                                  "</th>",
                                  "<tbody>",
                                  "</tbody>",
                                  "<thead>",
                                  "</thead>",
                                  "<b>",
                                  "</b>",
                                  "<i>",
                                  "</i>",
                                  "<a href=x>",
                                  "</a>",
                                  "<span>",
                                  "</span>",
                                  "<p>",
                                  "</p>",
                                  "<div>",
                                  "</div>",
                                  "<br>",
                                  "<img src=x>",
                                  "<script>x<y</script>",
                                  "<style>td{}</style>",
                                  "<title>t</title>",
                                  "<!-- c -->",
                                  "<!DOCTYPE html>",
                                  "<html>",
                                  "<head>",
                                  "</head>",
                                  "<body>",
                                  "</body>",
                                  "</html>",
                                  "<meta charset=utf-8>",
                                  "<td hidden>",
                                  "<td nowrap>",
                                  "&amp;",
                                  "&nbsp;",
                                  "&#1088;",
                                  "&#x73;",
                                  "&",
                                  "<",
                                  " ",
                                  "\n",
                                  "\t",
                                  "\r\n",
                                  "rus",
                                  "eng",
                                  "FTA",
                                  "R",
                                  "Tp 1",
                                  "\xd0\x98",
                                  "\xc2\x98",
                                  "\x01",
                                  "<font>",
                                  "</font>",
                                  "<u>",
                                  "</u>"};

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
    if (!quick.quickRows)
        return 0;
    ChartPage full = ChartPage::parseFully(bytes);

    if (quick.rowCount() != full.rowCount())
        differ("number of rows", quick.rowCount(), -1);
    for (qsizetype r = 0; r < quick.rowCount(); ++r) {
        const ChartRowCells quickCells = quick.row(r);
        const ChartRowCells fullCells = full.row(r);
        if (quickCells.size() != fullCells.size())
            differ("number of cells", r, -1);
        // The cells the chart parser reads: cell 1 of a transponder row, five of a channel row.
        QList<int> read;
        if (quickCells.size() == 5)
            read = {1};
        else if (quickCells.size() >= 11)
            read = {2, 3, 4, 8, 9};
        for (const int cell : read) {
            if (quickCells.text(cell) != fullCells.text(cell))
                differ("cell text", r, cell);
        }
    }

    test::FakeLanguageChoice languages;
    languages.rus = true;
    languages.other = true;
    languages.code = u"eng"_s;
    const QList<ChannelRow> quickTable = tableOf(std::move(quick), languages);
    const QList<ChannelRow> fullTable = tableOf(std::move(full), languages);
    if (quickTable.size() != fullTable.size())
        differ("number of table rows", quickTable.size(), -1);
    for (qsizetype r = 0; r < quickTable.size(); ++r) {
        if (quickTable[r].cells != fullTable[r].cells || quickTable[r].pictures != fullTable[r].pictures ||
            quickTable[r].mark != fullTable[r].mark)
            differ("table row", r, -1);
    }
    return 0;
}
