// A chart page comes from a web site the program does not control: whatever its bytes, reading
// it into the table and sorting the table must neither crash nor hang. The page goes through
// the decoding, the HTML parser, the rendered text, the language filter and the table.
#include "fakes/FakeLanguageChoice.h"
#include "scan/ChartParser.h"
#include "table/ChannelTableModel.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    veltro::test::FakeLanguageChoice languages;
    languages.rus = true;
    languages.other = true;
    languages.code = u"eng"_s;

    veltro::ChannelTableModel table;
    veltro::ChartParser parser(table, languages);
    veltro::ParseChartPage(parser, QByteArrayView(data, qsizetype(size)));
    table.sortByColumn(veltro::ChannelTableModel::TransponderColumn);
    for (int row = 0; row < table.rowCount(); ++row) {
        // The export and the base writer take every text for whole UTF-16.
        for (const QString& cell : table.row(row).cells)
            if (!QStringView(cell).isValidUtf16())
                std::abort();
        // The view reads every cell it shows.
        for (int column = 0; column < table.columnCount(); ++column)
            (void)table.data(table.index(row, column));
    }
    return 0;
}
