/*
 * Turns a chart page's bytes into a parsed page with its layout chosen. A layout is chosen from a
 * page already parsed, yet it may ask for another decoding, so readChartPage parses with a first
 * decoding, chooses, and parses again when the two decodings differ.
 */
#include "scan/PageReading.h"

#include "scan/ChartLayouts.h"

namespace veltro {

PageDecoding decodingFor(const ChartLayout& layout, QByteArrayView bytes, QByteArrayView httpCharset)
{
    switch (layout.encoding) {
    case ChartLayout::Encoding::MarkElseWindows1251:
        break;
    case ChartLayout::Encoding::Declared:
        return declaredDecoding(bytes, httpCharset);
    case ChartLayout::Encoding::Named:
        // A byte-order mark says more than any name.
        if (detectPageEncoding(bytes) == PageEncoding::Windows1251)
            return namedDecoding(layout.codePage);
        break;
    }
    // An empty decoding follows the mark; a Named layout ends here too when the page carries one.
    return {};
}

ChartReading chooseLayout(ChartPage page, const ChartLayouts& layouts)
{
    ChartReading reading{std::make_shared<const ChartPage>(std::move(page)), {}};
    reading.choice = LayoutChoice::choose(layouts, reading.page);
    return reading;
}

ChartReading readChartPage(QByteArrayView bytes, const ChartLayouts& layouts, QByteArrayView httpCharset)
{
    const ChartLayout* pinned = layouts.pinned();
    const PageDecoding first = pinned ? decodingFor(*pinned, bytes, httpCharset) : PageDecoding{};
    ChartReading reading = chooseLayout(ChartPage::parse(bytes, layouts.cellsToRead(), first), layouts);
    if (const ChartLayout* chosen = reading.choice.layout) {
        const PageDecoding own = decodingFor(*chosen, bytes, httpCharset);
        // With nothing pinned, first is empty: a chosen layout naming "windows-1252" on a page
        // without a mark is parsed twice, one that follows the mark once.
        if (!(own == first)) {
            reading.choice = {};
            reading.page = std::make_shared<const ChartPage>(ChartPage::parse(bytes, layouts.cellsToRead(), own));
            reading.choice = LayoutChoice::choose(layouts, reading.page, chosen);
        }
    }
    return reading;
}

} // namespace veltro
