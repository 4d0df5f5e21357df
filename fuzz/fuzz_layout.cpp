// A layout description comes from the user's Layouts folder: whatever its bytes, reading it must
// neither crash nor hang, and a description that is taken must read pages of each built-in
// layout without fault, whatever rows, cells, grid places and headers it names.
#include "fakes/FakeLanguageChoice.h"
#include "scan/ChartLayouts.h"
#include "scan/ChartParser.h"
#include "table/ChannelTableModel.h"

#include <cstddef>
#include <cstdint>
#include <memory>

using namespace Qt::StringLiterals;
using namespace veltro;

namespace {

// The smallest page of its kind. The first row has five cells and carries the position and the
// transponder; the channel rows below it have twelve and eleven, the second lacking the date, so a
// description that names the twelfth cell meets a row without it.
constexpr char RowsBySize[] =
    "<table><tr><td>13.0E</td><td>Tp 11727<br>H</td><td></td><td></td><td></td></tr>"
    "<tr><td></td><td>1</td><td>First</td><td>TV</td><td>FTA</td><td>x</td><td>x</td><td>x</td><td>MPEG-2</td>"
    "<td>eng<br>rus</td><td>x</td><td>01.01.2026</td></tr>"
    "<tr><td></td><td>2</td><td>Radio</td><td>R</td><td>FTA</td><td>x</td><td>x</td><td>x</td><td>-</td>"
    "<td>rus</td><td>x</td></tr></table>";

// Three tables in a row: one of headings only, one with the transponder's thirteen cells, one with
// its channels under fourteen headings. The second channel leaves its Packages and VPID cells
// empty and has two words in its class attribute, so lookups by heading or class also meet those
// cases.
constexpr char TablePerTransponder[] =
    "<table><tr><th>Pos</th><th>Satellite</th><th>Frequency</th><th>Pol</th><th>Transponder</th><th>Beam</th>"
    "<th>Standard</th><th>Modulation</th><th>SR/FEC</th><th>Bitrate</th><th>NID</th><th>TID</th><th></th></tr></table>"
    "<table><tr><td>19.2E</td><td>Astra</td><td>10714</td><td>H</td><td>3</td><td>Europe</td><td>DVB-S2</td>"
    "<td>8PSK</td><td>22000 5/6</td><td>52 Mbps</td><td>1</td><td>1003</td><td></td></tr></table>"
    "<table><tr><th></th><th></th><th>Name</th><th>Country</th><th>Category</th><th>Packages</th><th>Encryption</th>"
    "<th>SID</th><th>VPID</th><th>Audio</th><th>PMT</th><th>PCR</th><th>TXT</th><th>Updated</th></tr>"
    "<tr><td class=\"v\"></td><td></td><td>One</td><td>DE</td><td>News</td><td>NTV+</td><td>Clear</td><td>101</td>"
    "<td>5101</td><td>5102 rus<br>5103 eng</td><td>100</td><td>5101</td><td></td><td>2026-01-10</td></tr>"
    "<tr><td class=\"r x\"></td><td></td><td>Two</td><td>DE</td><td>Radio</td><td></td><td>Frei</td><td>102</td>"
    "<td></td><td>5201 rus</td><td>100</td><td>5101</td><td></td><td>2026-01-10</td></tr></table>";

// Cells spanning rows and columns, a banner across the table, a channel in its transponder's row.
constexpr char TransponderSpans[] =
    "<html><head><meta charset=iso-8859-1></head><body><table>"
    "<tr><td class=t colspan=10>Sat</td></tr>"
    "<tr><td></td><td>Frequency<br>Beam</td><td></td><td>Channel Name</td><td></td><td>System</td>"
    "<td colspan=2>SID</td><td>APID</td><td>Source</td></tr>"
    "<tr><td rowspan=3>&nbsp;</td><td rowspan=3><b> 11766&nbsp;H</b><br>tp 1</td><td>l</td>"
    "<td><b><a href=/tv/1>Caf\xe9 TV</a></b></td><td><img src=f.gif alt=Free></td><td>MPEG-4</td>"
    "<td colspan=2>1 - 512</td><td>&nbsp;513&nbsp;Rus</td><td>x</td></tr>"
    "<tr><td rowspan=2>l</td><td><a href=/radio/2>Radio</a></td><td></td><td></td><td>2</td><td>600</td>"
    "<td>601 Eng</td><td></td></tr>"
    "<tr><td colspan=720><img src=banner.gif></td></tr>"
    "<tr><td><i>Provider</i></td><td></td><td></td><td colspan=0>3</td><td>701 Ukr</td><td></td></tr>"
    "</table></body></html>";

} // namespace

// Here the input is the layout description and the pages are fixed, the reverse of the chart page
// fuzzing. An input gets as far as the pages only if fromJson takes it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QString problem;
    std::optional<ChartLayout> layout =
        ChartLayout::fromJson(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), &problem);
    // Refusal is an ordinary outcome for arbitrary bytes, so it ends this input quietly, provided
    // a reason was given.
    if (!layout) {
        if (problem.isEmpty())
            std::abort(); // a description refused must say why
        return 0;
    }
    ChartLayouts layouts;
    // Copied before the next line moves the layout away, since pin needs the name afterwards.
    const QString name = layout->name;
    layouts.add(std::move(*layout));
    layouts.pin(name);
    // The set is complete before it is moved into a shared const object; the parser gets it with
    // the new layout already added and pinned.
    const auto shared = std::make_shared<const ChartLayouts>(std::move(layouts));

    test::FakeLanguageChoice languages;
    languages.rus = true;
    ChannelTableModel table;
    ChartParser parser(table, languages, shared);
    // One parser and one table serve all three pages, so each later page is read with whatever
    // state the earlier ones left.
    ParseChartPage(parser, RowsBySize);
    ParseChartPage(parser, TablePerTransponder);
    ParseChartPage(parser, TransponderSpans);
    // Surviving the pages is not enough: a cell holding half a surrogate pair, such as U+D800
    // alone, also ends the run, because the export and the base writer rely on whole UTF-16.
    for (int row = 0; row < table.rowCount(); ++row) {
        for (const QString& cell : table.row(row).cells)
            if (!QStringView(cell).isValidUtf16())
                std::abort();
    }
    return 0;
}
